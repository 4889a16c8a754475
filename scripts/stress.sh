#!/usr/bin/env bash
# Kills the game by SIGKILL while the autopilot plays it, again and again in
# the same folders: half of the kills at a random frame, half at a random
# step inside a save. After each run, killed or not, every saved file present
# (each ".prf", "profiles.pmf", "high_scores.hsf" and the ".ini") must be a
# complete version a run logged, no ".bad" file may appear, no file may have
# more than one temporary file left beside it, and the game's log of the run
# must hold no complaint (a file that loads only by falling back says so
# there). A series of runs starts from fresh folders and goes on until a run
# plays its days to the end; then the next series starts.
#
# Usage: scripts/stress.sh [kills]         (1000 by default)
# The program: $MIRABON_AUTOPILOT, else build/tests/e2e/mirabon_autopilot.
# The seed of the random moments: $STRESS_SEED (else from the clock).
# The days a whole run plays from fresh folders: $STRESS_DAYS (2).
set -uo pipefail
cd "$(dirname "$0")/.."

kills=${1:-1000}
if ! [[ "$kills" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/stress.sh [kills]" >&2
  exit 2
fi
autopilot=${MIRABON_AUTOPILOT:-build/tests/e2e/mirabon_autopilot}
if [ ! -x "$autopilot" ]; then
  echo "stress: no autopilot program at $autopilot (build the mirabon_autopilot target)" >&2
  exit 2
fi
seed=${STRESS_SEED:-$(date +%s)}
RANDOM=$((seed % 32768))
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null TZ=UTC
unset DISPLAY WAYLAND_DISPLAY

work=$(mktemp -d /tmp/mirabon_stress_XXXXXX)
trap 'rm -rf "$work"' EXIT
game="$work/game"
home="$work/home"
versions="$work/versions"
days=${STRESS_DAYS:-2}
started=$(date +%s)

frame_kills=0
save_kills=0
finished=0
stuck=0
series=0
runs=0
frames=0
steps=0

fail() {
  echo "stress: run $runs (series $series, seed $seed): $*" >&2
  if [ -f "$work/run.log" ]; then
    echo "--- the run's save log:" >&2
    tail -n 20 "$work/run.log" >&2
  fi
  if [ -s "$work/run.err" ]; then
    echo "--- its errors:" >&2
    tail -n 40 "$work/run.err" >&2
  fi
  exit 1
}

# A random number from 1 to the limit.
pick() {
  echo $(( ((RANDOM << 15) | RANDOM) % $1 + 1 ))
}

# The log of the game's last run as text lines.
game_log() {
  local page="$home/Corvel Games/Mirabon/Mirabon.html"
  [ -f "$page" ] || return 0
  sed -e 's/<BR>/\n/g' -e 's/<[^>]*>//g' "$page"
}

# Checks what the last run left in the folders.
check_folders() {
  local saved=()
  while IFS= read -r -d '' file; do
    saved+=("$file")
  done < <(find "$home" -type f \( -name '*.prf' -o -name 'profiles.pmf' -o \
             -name 'high_scores.hsf' -o -name '*.ini' \) ! -name '.*' -print0)
  # One call hashes them all: each start of the program costs more than
  # the hashing.
  if [ ${#saved[@]} -gt 0 ]; then
    local hashes line
    hashes=$("$autopilot" --hash "${saved[@]}") || fail "a saved file cannot be read (the hasher says which above)"
    while IFS= read -r line; do
      grep -qxF "saved $line" "$versions" ||
        fail "${line#* } is no version a run wrote whole (hash ${line%% *})"
    done <<< "$hashes"
  fi
  local bad
  bad=$(find "$home" -name '*.bad' | head -n 5)
  [ -z "$bad" ] || fail "a file fell back: $bad"
  # At most one temporary file of a killed save beside each file.
  local crowded
  crowded=$(find "$home" -type f -name '.*' -printf '%h/%f\n' |
              sed -E 's/\.[A-Za-z0-9]{6}$//' | sort | uniq -d | head -n 5)
  [ -z "$crowded" ] || fail "temporary files pile up: $crowded"
  local complaints
  complaints=$(game_log | grep -E '^(Error|Warning):|ABORTING' |
                 grep -vxF 'Error: Failed to create a device!')
  [ -z "$complaints" ] || fail "the game complained: $complaints"
}

# Runs the autopilot once on the series' folders with the given kill option;
# sets `outcome` to killed, finished or stuck.
run_once() {
  runs=$((runs + 1))
  : > "$work/run.log"
  # (The shell's own word on the kill is not wanted.)
  { "$autopilot" --seed $((seed % 100000 + runs)) --days "$days" \
      --game-folder "$game" --data-home "$home" --save-log "$work/run.log" "$@" \
      > /dev/null 2> "$work/run.err"; } 2> /dev/null
  local status=$?
  grep '^saved ' "$work/run.log" >> "$versions"
  # A killed run leaves its scratch folder behind.
  local scratch
  scratch=$(sed -n 's/^scratch //p' "$work/run.log" | head -n 1)
  case "$scratch" in
    /tmp/quenza_files_*) rm -rf "$scratch" ;;
  esac
  case $status in
    137) outcome=killed ;;
    0) outcome=finished ;;
    # 3: no move in a day or nothing to do on a screen; 4: the frame budget ran out.
    3|4) outcome=stuck ;;
    *) fail "the run ended with status $status" ;;
  esac
  check_folders
}

new_series() {
  series=$((series + 1))
  rm -rf "$home"
  : > "$versions"
}

# The first series' first run measures the frames and save steps of a whole
# run: the kills fall within them.
new_series
run_once
[ "$outcome" = finished ] || fail "the measuring run did not finish ($outcome)"
read -r frames steps < <(sed -n 's/^end .* frames \([0-9]*\) steps \([0-9]*\).*/\1 \2/p' \
                           "$work/run.log")
[ "${frames:-0}" -gt 0 ] && [ "${steps:-0}" -gt 0 ] || fail "the measuring run logged no end"
new_series

killed=0
while [ "$killed" -lt "$kills" ]; do
  if [ $((killed % 2)) -eq 0 ]; then
    run_once --kill-after-frames "$(pick "$frames")"
    [ "$outcome" = killed ] && frame_kills=$((frame_kills + 1))
  else
    run_once --kill-at-save-step "$(pick "$steps")"
    [ "$outcome" = killed ] && save_kills=$((save_kills + 1))
  fi
  case $outcome in
    killed) killed=$((killed + 1)) ;;
    finished) finished=$((finished + 1)); new_series ;;
    stuck) stuck=$((stuck + 1)); new_series ;;
  esac
done
# The last kill's files load too.
run_once
case $outcome in
  finished) finished=$((finished + 1)) ;;
  stuck) stuck=$((stuck + 1)) ;;
esac

elapsed=$(( $(date +%s) - started ))
echo "stress: $killed kills ($frame_kills at a frame, $save_kills in a save) in $series series;" \
     "$finished runs played to the end, $stuck stuck; $runs runs in ${elapsed}s" \
     "(a whole run: $frames frames, $steps save steps; seed $seed)"
echo "stress: every saved file was a whole version, none fell back"
