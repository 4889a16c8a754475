#!/usr/bin/env bash
# The game's benchmark. Builds a release build (build-release/), then runs,
# on OpenGL with SDL's offscreen driver, pinned to two cores (taskset -c 0,1
# unless BENCH_CORES names others, LP_NUM_THREADS=2), on the real clock:
#  - bench_game: a busy day (15 machines producing, every customer place
#    taken) for 3 minutes of game time, each frame's time with the same
#    frame's triangles drawn again by plain OpenGL (the rasteriser's floor);
#  - bench_startup: a first start on a fresh per-user folder, then timed later
#    starts: to the first main-menu frame, the loading alone, a day's start
#    from the click on "play" to the first frame of the day, the peak resident
#    memory and the processor time taken while the window has no focus.
# Prints each figure beside its goal with PASS or MISS; a miss is reported,
# not failed on. Usage: scripts/bench.sh
# BENCH_GAME_SECONDS (default 180) and BENCH_STARTS (default 3) shorten a run;
# BENCH_CORES (default 0,1) is the taskset core list the runs are pinned to,
# e.g. BENCH_CORES=2,3 while cores 0 and 1 measure something else.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build-release
game_seconds=${BENCH_GAME_SECONDS:-180}
starts=${BENCH_STARTS:-3}
cores=${BENCH_CORES:-0,1}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j"$jobs" --target bench_game bench_startup mirabon >/dev/null

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null LP_NUM_THREADS=2
unset DISPLAY WAYLAND_DISPLAY
pin=()
if command -v taskset >/dev/null 2>&1 && taskset -c "$cores" true 2>/dev/null; then
  pin=(taskset -c "$cores")
else
  echo "taskset cannot pin to cores $cores: running unpinned" >&2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The busy day.
"${pin[@]}" "$build_dir/bench_game" --game-seconds "$game_seconds" \
  --benchmark_out="$work/game.json" --benchmark_out_format=json >"$work/game.txt" 2>&1 || {
  cat "$work/game.txt" >&2
  echo "bench_game failed" >&2
  exit 1
}
counter() {
  awk -F': ' -v name="\"$1\"" '$1 ~ name"$" { gsub(/[ ,]/, "", $2); print $2; exit }' "$work/game.json"
}

# The starts: a first start makes the per-user folder, and each timed start
# runs on a copy of it as the first start left it.
starts_on() {
  XDG_DATA_HOME="$1/data" XDG_CONFIG_HOME="$1/config" "${pin[@]}" ./bench_startup "${@:2}"
}
mkdir -p "$work/first/data" "$work/first/config"
(cd "$build_dir/game" && starts_on "$work/first" prepare >"$work/prepare.txt" 2>&1) || {
  cat "$work/prepare.txt" >&2
  echo "bench_startup prepare failed" >&2
  exit 1
}
: >"$work/starts.txt"
for ((run = 1; run <= starts; ++run)); do
  rm -rf "$work/later"
  cp -a "$work/first" "$work/later"
  (cd "$build_dir/game" && starts_on "$work/later" run >>"$work/starts.txt" 2>"$work/run.err") || {
    cat "$work/run.err" >&2
    echo "bench_startup run $run failed" >&2
    exit 1
  }
done
# The median of a figure over the starts.
start_figure() {
  awk -v name="$1" '$1 == "figure" && $2 == name { print $3 }' "$work/starts.txt" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
}

# NAME VALUE GOAL UNIT SCALE: the value times SCALE against "under GOAL"
# ("<") or "at most GOAL" ("<=").
report() {
  awk -v name="$1" -v value="$2" -v op="$3" -v goal="$4" -v unit="$5" -v scale="$6" 'BEGIN {
    v = value * scale
    ok = (op == "<") ? (v < goal) : (v <= goal)
    printf "%-44s %10.3f %-6s goal %s %g %-6s %s\n", name, v, unit, op, goal, unit, ok ? "PASS" : "MISS"
  }'
}

median=$(counter median_ms)
p99=$(counter p99_ms)
floor_median=$(counter floor_median_ms)
floor_p99=$(counter floor_p99_ms)
ratio=$(counter ratio)
echo "Busy day: $game_seconds s of game time at 60 frames a second, 1024x768, $(nproc) cores seen, pinned: ${pin[*]:-no}"
report "frame time, median" "$median" "<" 16.7 ms 1
report "frame time, 99th percentile" "$p99" "<" 25 ms 1
printf "%-44s %10.3f ms\n" "floor (same frames, plain OpenGL), median" "$floor_median"
printf "%-44s %10.3f ms\n" "floor (same frames, plain OpenGL), 99th pct" "$floor_p99"
report "ratio of the medians (game over floor)" "$ratio" "<=" 1.2 "" 1
# The software rasteriser's own tail sets the 99th percentile: the game's is
# measured against the floor's in the same run.
p99_ratio=$(awk -v game="$p99" -v floor="$floor_p99" 'BEGIN { print (floor > 0) ? game / floor : 0 }')
report "ratio of the 99th percentiles" "$p99_ratio" "<=" 1.3 "" 1
printf "%-44s %10.1f draws in %.1f calls, %.1f batches, %.0f triangles a frame\n" \
  "what a frame holds" "$(counter draws)" "$(counter calls)" "$(counter batches)" \
  "$(counter triangles)"
echo "Starts: median of $starts later starts"
printf "%-44s %10.3f s\n" "start-up to the first frame" "$(start_figure first_frame_s)"
printf "%-44s %10.3f s\n" "start-up to the first main-menu frame" "$(start_figure main_menu_s)"
report "start-up loading alone" "$(start_figure loading_s)" "<" 1.5 s 1
report "day start: play click to first day frame" "$(start_figure day_start_s)" "<" 0.5 s 1
report "peak resident memory" "$(start_figure peak_mib)" "<" 400 MiB 1
report "processor while unfocused (10 s)" "$(start_figure unfocused_core_share)" "<" 2 "%core" 100

# The main menu on a later start, its presents paced as on a display: the
# presents a second and the share of one core the menu takes.
rm -rf "$work/menu"
cp -a "$work/first" "$work/menu"
(cd "$build_dir/game" && starts_on "$work/menu" menu >"$work/menu.txt" 2>"$work/menu.err") || {
  cat "$work/menu.err" >&2
  echo "bench_startup menu failed" >&2
  exit 1
}
menu_figure() {
  awk -v name="$1" '$1 == "figure" && $2 == name { print $3 }' "$work/menu.txt"
}
echo "Main menu: presents paced to a 60 Hz display"
report "main menu: presents a second" "$(menu_figure menu_presents_per_s)" "<=" 61 "/s" 1
report "main menu: processor" "$(menu_figure menu_core_share)" "<=" 1 "core" 1
