#!/usr/bin/env bash
# Plays the game for many days in one process under AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer, on the recorder render device
# with its call log off, and checks: no sanitizer report; the resident memory
# steady (within 8 MiB from day 3 to the story's last day, and over the days
# after the story's end); every screen the
# game's flow can reach shown at least once (those never shown are listed).
#
# The sample data's story ends after some 29 days (29 with the default seed):
# the trip, the credits, the high scores, then the café started over from
# the main menu (the reset confirmed, the meeting again). The pilot plays on
# the café started over, and the days count on through it: the default of 33
# days is the whole story and four days after it.
#
# Usage: scripts/soak.sh [days]            (33 by default)
# Builds the mirabon_autopilot target in build-sanitize/ unless
# $MIRABON_AUTOPILOT names a sanitized program already built; $JOBS sets the
# build's jobs (all cores by default). The seed: $SOAK_SEED (1000).
set -uo pipefail
cd "$(dirname "$0")/.."

days=${1:-33}
if ! [[ "$days" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/soak.sh [days]" >&2
  exit 2
fi
seed=${SOAK_SEED:-1000}
autopilot=${MIRABON_AUTOPILOT:-}
if [ -z "$autopilot" ]; then
  jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
  cmake -S . -B build-sanitize -DSANITIZE=ON > /dev/null || exit 1
  cmake --build build-sanitize --target mirabon_autopilot -j"$jobs" > /dev/null || {
    echo "soak: the sanitize build failed" >&2
    exit 1
  }
  autopilot=build-sanitize/tests/e2e/mirabon_autopilot
fi

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null TZ=UTC
unset DISPLAY WAYLAND_DISPLAY
# The allocator's quarantine holds freed blocks back from reuse to catch a
# use after free; at its default of 256 MiB it fills over the first days and
# reads as growth of the resident memory. 16 MiB still holds back the blocks
# freed within the last frames and lets the resident memory settle by day 3.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:quarantine_size_mb=16}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

work=$(mktemp -d /tmp/mirabon_soak_XXXXXX)
trap 'rm -rf "$work"' EXIT
started=$(date +%s)
# The pilot's frame budget follows the days asked (twice a day's frames each).
"$autopilot" --seed "$seed" --days "$days" --detours --memory \
    --trace "$work/trace" --save-log "$work/log" > /dev/null 2> "$work/err"
status=$?
elapsed=$(( $(date +%s) - started ))
failed=0

won=$(sed -n 's/^end .* days \([0-9]*\) .*/\1/p' "$work/log")
echo "soak: $days days asked, ${won:-?} won, exit status $status, ${elapsed}s (seed $seed)"
if [ "$status" -ne 0 ] || [ "${won:-0}" -lt "$days" ]; then
  failed=1
  if [ "$status" -eq 3 ] || [ "$status" -eq 4 ]; then
    last=$(tail -n 1 "$work/trace" | cut -d' ' -f2)
    reason=$(sed -n 's/^mirabon_autopilot: //p' "$work/err" | head -n 1)
    echo "soak: the pilot stopped after day ${won:-0} ($reason), the last screen shown: $last"
  fi
fi
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ' "$work/err"; then
  failed=1
  echo "soak: a sanitizer report:"
  grep -E -A30 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/err" | head -n 60
fi

# The resident memory after each day won: it must stay within 8 MiB over the
# story's days, from day 3 to its last day (or the last day won), and over
# the days played after the story's end, from the first of them to the last.
# The screens first shown once the story has ended (the credits, the high
# scores, the reset and the main menu's side trips) load their pictures in
# between, once.
rss() { sed -n "s/^day $1 rss \\([0-9]*\\)$/\\1/p" "$work/log" | tail -n 1; }
story=$(awk '$2 == "GUILevelCompleteWindow" { days++ }
             $2 == "GUIFinalWindow" { print days + 0; exit }' "$work/trace")
steady() {
  local from=$1 to=$2 first last growth
  first=$(rss "$from")
  last=$(rss "$to")
  [ -n "$first" ] && [ -n "$last" ] || return 0
  growth=$((last - first))
  echo "soak: resident memory after day $from: ${first} KiB, after day $to: ${last} KiB" \
       "(${growth} KiB more)"
  if [ "$growth" -gt $((8 * 1024)) ]; then
    failed=1
    echo "soak: the memory grew by more than 8 MiB"
    echo "soak: resident memory after each day won (KiB):" \
         $(sed -n 's/^day \([0-9]*\) rss \([0-9]*\)$/\1:\2/p' "$work/log")
  fi
}
if [ "${won:-0}" -ge 3 ]; then
  steady 3 "${story:-$won}"
  if [ -n "$story" ] && [ "${won:-0}" -gt $((story + 1)) ]; then
    steady $((story + 1)) "$won"
  fi
else
  echo "soak: fewer than 3 days won, no memory check"
fi

# The game's screens, as the dispatch trace names them, that the game's flow
# can reach. Four screens exist but no path of the game leads to them, on the
# sample data or any other: the help screen (the main menu has no help
# button), the stage-complete and game-complete screens (the level-complete
# screen only ever leads to the next day's start, and the stage-complete
# screen would only lead on to the start as well) and the game-over screen (a
# day is never lost, and the restart dialog only restarts the day). The
# continue screen needs a day in progress, which the sample data's one stage
# of one level never leaves (each won day is the last level).
# The credits, the high scores and the reset come only at the story's end: a
# run of fewer days misses them.
screens="GUILogosWindow GUIIntroductionWindow GUIGameLoadingWindow GUIWelcomeWindow
GUIMainMenuWindow GUIProfilesWindow GUINewProfileWindow GUIRenameProfileWindow
GUIDeleteProfileWindow GUIProfileNameConflictWindow GUIOptionsWindow
GUIHighScoresWindow GUIExitWindow GUIStartGameLogicWindow
GUIMeetingWindow GUIMechanicWindow GUIUpgradeWindow GUIHouseWindow GUIDayCompleteWindow
GUIFinalWindow GUIResetProfileWindow GUIGameLogicLoadingWindow GUIGameLogicWindow
GUIGameLogicPauseWindow GUIGameLogicMenuWindow GUIGameLogicMenuExitWindow
GUIGameLogicRestartWindow GUIGameLogicGameExitWindow GUILevelCompleteWindow"
shown=$(cut -d' ' -f2 "$work/trace" | sed 's/^GUIGameLogicWindowBase$/GUIGameLogicWindow/' |
          sort -u)
missing=()
for screen in $screens; do
  grep -qxF "$screen" <<< "$shown" || missing+=("$screen")
done
# The days won before the credits (counted above from the level-complete
# screens shown before them).
if [ -n "$story" ]; then
  echo "soak: the story ended after day $story (the credits shown)"
fi
echo "soak: $(wc -w <<< "$shown") screens shown: $(tr '\n' ' ' <<< "$shown")"
if [ ${#missing[@]} -gt 0 ]; then
  failed=1
  echo "soak: ${#missing[@]} screens never shown: ${missing[*]}"
  if ! grep -qxF GUIFinalWindow <<< "$shown"; then
    echo "soak: the story's end was not reached: ask more days (33 cover it)"
  fi
fi

if [ "$failed" -ne 0 ]; then
  echo "soak: FAILED"
  exit 1
fi
echo "soak: passed"
