#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the program on its sample data:
# the game once it exists, else the engine's smoke scene. Arguments go to the
# program (the smoke scene takes --seconds N to end by itself).
# QUENZA_PLAY_BUILD_DIR names a folder that is already built: set-up and
# build are then skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "${QUENZA_PLAY_BUILD_DIR:-}" ]; then
  build_dir=$QUENZA_PLAY_BUILD_DIR
else
  scripts/setup.sh
  build_dir=$(scripts/build.sh | tail -n 1)
fi

if [ -x "$build_dir/game/mirabon" ]; then
  exec "$build_dir/game/mirabon" "$@"
fi
if [ -x "$build_dir/engine_smoke" ]; then
  exec "$build_dir/engine_smoke" "$@"
fi
echo "Nothing to play in $build_dir: neither the game nor the engine's smoke scene is built." >&2
exit 1
