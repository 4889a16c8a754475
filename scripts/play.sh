#!/usr/bin/env bash
# Sets up a fresh machine, builds what playing needs (the game, its sample
# data and the engine's smoke scene: no tests, benchmarks or fuzz replays),
# showing the build's progress, and starts the café game on its sample data.
# Until the sample data holds the café's levels the game cannot start, and
# the engine's smoke scene runs instead. Arguments go to the program.
# QUENZA_PLAY_BUILD_DIR names a folder that is already built: set-up and
# build are then skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'EOF'
Usage: scripts/play.sh [--help] [program arguments]
Builds the game and its sample data in build/ and starts it.
Program arguments:
  --seconds N     end by itself after N seconds
  --no-exit-page  do not open the game's web page at the end (the game only)
Set QUENZA_PLAY_BUILD_DIR to a built folder to skip the set-up and the build.
EOF
}

for arg in "$@"; do
  if [ "$arg" = "--help" ] || [ "$arg" = "-h" ]; then
    usage
    exit 0
  fi
done

if [ -n "${QUENZA_PLAY_BUILD_DIR:-}" ]; then
  build_dir=$QUENZA_PLAY_BUILD_DIR
else
  scripts/setup.sh
  build_dir=build
  jobs=$(nproc 2>/dev/null || echo 2)
  echo "Building the game and its data in $build_dir/ (the first build takes a while)..." >&2
  cmake -S . -B "$build_dir" >&2
  cmake --build "$build_dir" -j"$jobs" --target mirabon engine_smoke >&2
fi

# The game's data is complete once the sample data lists the café's levels.
manifest="$build_dir/game/manifest.txt"
if [ -x "$build_dir/game/mirabon" ] && [ -f "$manifest" ] &&
   grep -qF 'data\levels\levels.xml' "$manifest"; then
  exec "$build_dir/game/mirabon" "$@"
fi
if [ -x "$build_dir/engine_smoke" ]; then
  if [ -x "$build_dir/game/mirabon" ]; then
    echo "The sample data holds no café levels yet: starting the engine's smoke scene." >&2
  fi
  args=()
  for arg in "$@"; do
    [ "$arg" = "--no-exit-page" ] || args+=("$arg")
  done
  exec "$build_dir/engine_smoke" ${args[@]+"${args[@]}"}
fi
echo "Nothing to play in $build_dir: neither the game nor the engine's smoke scene is built." >&2
exit 1
