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
#    memory and the processor time the whole process takes while the window
#    has no focus, visible and minimised.
# Then, where players see it: the game full screen on a 1280x1024 virtual X
# display (Xvfb), without a window manager and under openbox, not pinned and
# with the environment's LP_NUM_THREADS (unset: the game's own choice): the
# processor time and the presents a second over 10 s on the first page of the
# comic (a first start) and on the main menu (a later start), and the busy
# day's frame times in a 1024x768 window on that display.
# Prints each figure beside its goal with PASS or MISS; a miss is reported,
# not failed on. Usage: scripts/bench.sh [pinned|display] (default: both)
# BENCH_GAME_SECONDS (default 180) and BENCH_STARTS (default 5: each start's
# figure is the median of the starts) shorten a run;
# BENCH_CORES (default 0,1) is the taskset core list the pinned runs take,
# e.g. BENCH_CORES=2,3 while cores 0 and 1 measure something else.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-both}
case "$runs" in
  both | pinned | display) ;;
  *)
    echo "usage: scripts/bench.sh [pinned|display]" >&2
    exit 2
    ;;
esac
build_dir=build-release
game_seconds=${BENCH_GAME_SECONDS:-180}
starts=${BENCH_STARTS:-5}
cores=${BENCH_CORES:-0,1}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j"$jobs" --target bench_game bench_startup mirabon >/dev/null

export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
unset WAYLAND_DISPLAY
# The environment the pinned runs take, and the thread count the display
# runs are given (none: the game's own choice).
offscreen=(env -u DISPLAY SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2)
display_threads=${LP_NUM_THREADS:-}
unset LP_NUM_THREADS
pin=()
if command -v taskset >/dev/null 2>&1 && taskset -c "$cores" true 2>/dev/null; then
  pin=(taskset -c "$cores")
else
  echo "taskset cannot pin to cores $cores: running unpinned" >&2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/bench.XXXXXX")
server_pids=()
cleanup() {
  for pid in "${server_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# NAME VALUE GOAL UNIT SCALE: the value times SCALE against "under GOAL"
# ("<"), "at most GOAL" ("<=") or "at least GOAL" (">=").
report() {
  awk -v name="$1" -v value="$2" -v op="$3" -v goal="$4" -v unit="$5" -v scale="$6" 'BEGIN {
    v = value * scale
    ok = (op == "<") ? (v < goal) : (op == "<=") ? (v <= goal) : (v >= goal)
    printf "%-44s %10.3f %-6s goal %s %g %-6s %s\n", name, v, unit, op, goal, unit, ok ? "PASS" : "MISS"
  }'
}
# FILE NAME: the value of a "figure NAME VALUE" line of bench_startup's.
figure_in() {
  awk -v name="$2" '$1 == "figure" && $2 == name { print $3 }' "$1"
}
# FILE NAME: a counter of bench_game's JSON output.
counter_in() {
  awk -F': ' -v name="\"$2\"" '$1 ~ name"$" { gsub(/[ ,]/, "", $2); print $2; exit }' "$1"
}

pinned_runs() {
# The busy day.
"${offscreen[@]}" "${pin[@]}" "$build_dir/bench_game" --game-seconds "$game_seconds" \
  --benchmark_out="$work/game.json" --benchmark_out_format=json >"$work/game.txt" 2>&1 || {
  cat "$work/game.txt" >&2
  echo "bench_game failed" >&2
  exit 1
}
counter() {
  counter_in "$work/game.json" "$1"
}

# The starts: a first start makes the per-user folder, and each timed start
# runs on a copy of it as the first start left it.
starts_on() {
  XDG_DATA_HOME="$1/data" XDG_CONFIG_HOME="$1/config" "${offscreen[@]}" "${pin[@]}" \
    ./bench_startup "${@:2}"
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
report "processor while unfocused, visible (10 s)" "$(start_figure unfocused_core_share)" "<=" 1 "%core" 100
report "processor while minimised (10 s)" "$(start_figure minimised_core_share)" "<=" 1 "%core" 100

# The main menu on a later start, its presents paced as on a display: the
# presents a second and the share of one core the menu takes.
rm -rf "$work/menu"
cp -a "$work/first" "$work/menu"
(cd "$build_dir/game" && starts_on "$work/menu" menu >"$work/menu.txt" 2>"$work/menu.err") || {
  cat "$work/menu.err" >&2
  echo "bench_startup menu failed" >&2
  exit 1
}
echo "Main menu: presents paced to a 60 Hz display"
report "main menu: presents a second" "$(figure_in "$work/menu.txt" menu_presents_per_s)" "<=" 61 "/s" 1
report "main menu: processor" "$(figure_in "$work/menu.txt" menu_core_share)" "<=" 1 "core" 1
}

# The game as a player starts it: full screen on a virtual 1280x1024 display,
# with the window manager named (none: "bare"), not pinned.
display_runs() {
  local wm=$1 at="$work/display-$1"
  mkdir -p "$at"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$at/display" 2>"$at/xvfb.err" &
  server_pids+=($!)
  local waited=0
  until [[ -s "$at/display" ]]; do
    if ((waited++ > 100)); then
      cat "$at/xvfb.err" >&2
      echo "Xvfb did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  local display=":$(head -n1 "$at/display")"
  if [[ $wm == openbox ]]; then
    DISPLAY=$display openbox >"$at/wm.log" 2>&1 &
    server_pids+=($!)
    sleep 1
  fi
  local game=(env -u SDL_VIDEODRIVER DISPLAY="$display")
  if [[ -n $display_threads ]]; then
    game+=(LP_NUM_THREADS="$display_threads")
  fi
  # STEP FOLDER ARGS...: bench_startup on the display with that per-user folder.
  on_display() {
    mkdir -p "$2/data" "$2/config"
    (cd "$build_dir/game" && XDG_DATA_HOME="$2/data" XDG_CONFIG_HOME="$2/config" "${game[@]}" \
      ./bench_startup "${@:3}" >"$at/$1.txt" 2>"$at/$1.err") || {
      cat "$at/$1.err" >&2
      echo "bench_startup $1 on the display ($wm) failed" >&2
      exit 1
    }
  }
  on_display comic "$at/fresh" comic --menu-seconds 10
  on_display prepare "$at/later" prepare
  on_display menu "$at/later" menu --menu-seconds 10
  "${game[@]}" "$build_dir/bench_game" --display --game-seconds "$game_seconds" \
    --benchmark_out="$at/game.json" --benchmark_out_format=json >"$at/game.txt" 2>&1 || {
    cat "$at/game.txt" >&2
    echo "bench_game on the display ($wm) failed" >&2
    exit 1
  }
  local name=$wm
  [[ $wm == bare ]] && name="no window manager"
  echo "Full screen on a 1280x1024 X display (Xvfb, $name), not pinned," \
    "LP_NUM_THREADS ${display_threads:-unset}, $(nproc) cores seen"
  report "comic page: presents a second" "$(figure_in "$at/comic.txt" comic_presents_per_s)" ">=" 59.5 "/s" 1
  report "comic page: processor" "$(figure_in "$at/comic.txt" comic_core_share)" "<=" 1.5 "core" 1
  report "main menu: presents a second" "$(figure_in "$at/menu.txt" menu_presents_per_s)" ">=" 59.5 "/s" 1
  report "main menu: processor" "$(figure_in "$at/menu.txt" menu_core_share)" "<=" 1.5 "core" 1
  report "busy day: frame time, median" "$(counter_in "$at/game.json" median_ms)" "<" 16.7 ms 1
  printf "%-44s %10.3f ms\n" "busy day: frame time, 99th percentile" "$(counter_in "$at/game.json" p99_ms)"
  # The processor time each presented frame costs, all threads together.
  local what share presents
  for what in comic menu; do
    share=$(figure_in "$at/$what.txt" "${what}_core_share")
    presents=$(figure_in "$at/$what.txt" "${what}_presents_per_s")
    awk -v what="$what" -v share="$share" -v presents="$presents" 'BEGIN {
      printf "%-44s %10.3f ms\n", (what == "comic" ? "comic page" : "main menu") ": processor a frame",
        (presents > 0) ? share / presents * 1000 : 0
    }'
  done
  printf "%-44s %10.3f ms\n" "busy day: processor a frame" "$(counter_in "$at/game.json" processor_ms)"
  local pid
  for pid in "${server_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  server_pids=()
}

if [[ $runs != display ]]; then
  pinned_runs
fi
if [[ $runs != pinned ]]; then
  display_runs bare
  display_runs openbox
fi
