#!/usr/bin/env bash
# Builds the fuzzing harnesses with clang and libFuzzer (in build-fuzz/) and
# runs each for the given number of seconds (default 60) or a million inputs,
# whichever comes first, at most three at a time (FUZZ_JOBS sets how many). Each starts from its seeds, the damaged files found before and its own
# corpus of earlier runs (build-fuzz/corpus/NAME); a crash, hang or runaway
# allocation it finds is kept in tests/fuzz/findings/NAME/ to be mended and
# then replayed by every test run.
# Usage: scripts/fuzz.sh [seconds] [harness...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build=build-fuzz

if ! command -v clang++ > /dev/null; then
  echo "fuzz.sh needs clang and libFuzzer: apt-get install clang libclang-rt-14-dev" >&2
  exit 1
fi
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  mapfile -t harnesses < <(grep -o '[a-z_]*:Fuzz[A-Za-z]*' tests/fuzz/CMakeLists.txt | cut -d: -f1)
fi
targets=()
for name in "${harnesses[@]}"; do
  targets+=("fuzz_$name")
done
# FUZZ_NO_BUILD=1 runs the harnesses as they were last built.
if [ -z "${FUZZ_NO_BUILD:-}" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DFUZZ=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build "$build" -j3 --target "${targets[@]}"
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null TZ=UTC
unset DISPLAY WAYLAND_DISPLAY
# The harnesses keep their engine and fonts from one input to the next, which
# a leak check would report; with it off, libFuzzer's own leak hunt (running
# each input that finds new code a second time) could never report either.
export ASAN_OPTIONS=detect_leaks=0
mkdir -p "$build/logs"

run_one() {
  local name=$1 seconds=$2 build=$3
  local corpus="$build/corpus/$name" findings="tests/fuzz/findings/$name"
  mkdir -p "$corpus" "$findings" "tests/fuzz/seeds/$name"
  local inputs=("tests/fuzz/seeds/$name")
  if [ -n "$(ls -A "$findings")" ]; then
    inputs+=("$findings")
  fi
  # A finding is a crash, an input taking over 10 s, or an allocation over 256 MB.
  if "$build/fuzz/fuzz_$name" "$corpus" "${inputs[@]}" -max_total_time="$seconds" -runs=1000000 \
      -timeout=10 -malloc_limit_mb=256 -rss_limit_mb=2048 -detect_leaks=0 -print_final_stats=1 \
      -artifact_prefix="$findings/" > "$build/logs/$name.log" 2>&1; then
    local runs speed took
    runs=$(awk '/^stat::number_of_executed_units/ {print $2}' "$build/logs/$name.log")
    speed=$(awk '/^stat::average_exec_per_sec/ {print $2}' "$build/logs/$name.log")
    # libFuzzer's own closing line: "Done N runs in S second(s)".
    took=$(awk '/^Done [0-9]+ runs in/ {print $5}' "$build/logs/$name.log" | tail -1)
    echo "$name: $runs runs in ${took:-$seconds} s ($speed a second), no finding"
  else
    echo "$name: FINDING, see $build/logs/$name.log and $findings/"
  fi
}
export -f run_one
printf '%s\n' "${harnesses[@]}" | xargs -P "${FUZZ_JOBS:-3}" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build"
