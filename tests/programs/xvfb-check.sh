#!/bin/sh
# Runs a check program on a virtual X screen of 1280 x 1024 (Xvfb), with no
# window manager, or with openbox when --window-manager comes first. Without
# xvfb-run (or openbox, when it is asked for) the check is skipped (exit 77),
# not failed.
# Usage: xvfb-check.sh [--window-manager] PROGRAM [ARGUMENT...]
if ! command -v xvfb-run > /dev/null 2>&1; then
  echo "xvfb-run is missing (scripts/setup.sh installs xvfb): skipped"
  exit 77
fi
case "$1" in
  --window-manager)
    shift
    if ! command -v openbox > /dev/null 2>&1 || ! command -v xprop > /dev/null 2>&1; then
      echo "openbox or xprop is missing (scripts/setup.sh installs them): skipped"
      exit 77
    fi
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside-window-manager "$@"
    ;;
  --inside-window-manager)
    shift
    openbox > /dev/null 2>&1 &
    manager=$!
    # The window manager names its check window on the root once it runs.
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; do
      tries=$((tries + 1))
      if [ "$tries" -gt 200 ]; then
        echo "openbox did not start"
        kill "$manager" 2> /dev/null
        exit 1
      fi
      sleep 0.1
    done
    "$@"
    status=$?
    kill "$manager" 2> /dev/null
    wait "$manager" 2> /dev/null
    exit "$status"
    ;;
esac
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
