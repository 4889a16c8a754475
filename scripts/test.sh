#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs every test headless.
# Usage: scripts/test.sh [--sanitize] [--werror] (as scripts/build.sh takes them)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
build_dir=$(scripts/build.sh "$@" | tail -n 1)

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null TZ=UTC
unset DISPLAY WAYLAND_DISPLAY
jobs=$(nproc 2>/dev/null || echo 2)
cd "$build_dir"
ctest --output-on-failure -j"$jobs"
