#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the program on its sample data.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
build_dir=$(scripts/build.sh | tail -n 1)

if [ -x "$build_dir/game/mirabon" ]; then
  exec "$build_dir/game/mirabon" "$@"
fi
if [ -x "$build_dir/engine_smoke" ]; then
  exec "$build_dir/engine_smoke" "$@"
fi
echo "Nothing to play yet: the engine core is built and tested, but the main window"
echo "and the game are not written yet (run scripts/test.sh for the tests)."
