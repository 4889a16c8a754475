#!/bin/sh
# Runs a check program on a virtual X screen of 1280 x 1024 (Xvfb, no window
# manager). Without xvfb-run the check is skipped (exit 77), not failed.
# Usage: xvfb-check.sh PROGRAM [ARGUMENT...]
if ! command -v xvfb-run > /dev/null 2>&1; then
  echo "xvfb-run is missing (scripts/setup.sh installs xvfb): skipped"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
