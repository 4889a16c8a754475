#!/usr/bin/env bash
# bench_startup in its short form, as the checks run it: a fast first start
# on a fresh per-user folder (nothing drawn, the game's clock run on), one
# later start with one second without the focus (visible, then minimised),
# and one second each on the main menu and on the comic's first page. Every
# figure is printed and no goal is judged.
# Usage (in the game folder, where bench_startup is built):
#   short-run.sh BENCH_STARTUP WORK_FOLDER
set -euo pipefail
program=$1
work=$2
rm -rf "$work"
# STEP FOLDER ARGS...: bench_startup with that per-user folder.
step() {
  mkdir -p "$2/data" "$2/config"
  echo "bench_startup ${*:3}"
  XDG_DATA_HOME="$2/data" XDG_CONFIG_HOME="$2/config" "$program" "${@:3}"
}
step prepare "$work/first" prepare --fast
cp -a "$work/first" "$work/later"
step run "$work/later" run --unfocused-seconds 1
cp -a "$work/first" "$work/menu"
step menu "$work/menu" menu --menu-seconds 1
step comic "$work/fresh" comic --menu-seconds 1
rm -rf "$work"
