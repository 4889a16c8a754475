#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [--sanitize] [--werror]
# The build folder is build/ (build-sanitize/ with the sanitizers); --werror
# (CI's build) makes every compiler warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=OFF
werror=OFF
build_dir=build
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=ON; build_dir=build-sanitize ;;
    --werror) werror=ON ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

# The test programs include a precompiled header (by -include); ccache caches
# such compiles only when it may ignore the header's macros and time macros.
if [[ ",${CCACHE_SLOPPINESS:-}," != *,pch_defines,* || ",${CCACHE_SLOPPINESS:-}," != *,time_macros,* ]]; then
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros"
fi

jobs=$(nproc 2>/dev/null || echo 2)
# A new build folder is made for Ninja, which starts a target's compiles
# while the libraries it links are still being built; a folder made earlier
# keeps the generator it was made with.
generator=()
if [ ! -f "$build_dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake "${generator[@]}" -S . -B "$build_dir" -DSANITIZE="$sanitize" -DQUENZA_WERROR="$werror" >/dev/null
# The build's own output goes to the error stream: the last line of the
# standard output names the build folder for the caller.
cmake --build "$build_dir" -j"$jobs" >&2
echo "$build_dir"
