#!/usr/bin/env bash
# Installs what is missing, builds optimised, then plays: in a window where a display is
# available, else the scripted demo in the headless runner.
#   bash scripts/run.sh                      the window (or, without a display, the demo
#                                            on a fresh save, printing the event log)
#   bash scripts/run.sh --window [OPTIONS]   the window; options pass to nuvelta_desktop
#                                            (--size WxH, --assets DIR, --save-dir DIR, --stats)
#   bash scripts/run.sh --demo [ARGS]        the headless runner; arguments pass through
#                                            (bash scripts/run.sh --demo my.txt --save-dir D):
#                                            without a script of one's own the demo plays,
#                                            without a save folder on a fresh one
# Without --window or --demo, an option only the window knows (--size, --stats, --frames,
# --shot) picks the window; other arguments pick the runner. The script says on standard
# error which program it runs and why.
#   JOBS=N      parallel build jobs (default: the number of cores)
#   DRY_RUN=1   only say which program would run, with what and why: nothing is
#               installed, built or run
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}

mode=""
why=""
case "${1:-}" in
  --window) mode=window; why="--window asks for it"; shift ;;
  --demo) mode=demo; why="--demo asks for it"; shift ;;
esac
if [ -z "$mode" ]; then
  for a in "$@"; do
    case "$a" in
      --size|--stats|--frames|--shot) mode=window; why="$a is an option of the window"; break ;;
    esac
  done
fi
if [ -z "$mode" ]; then
  if [ $# -gt 0 ]; then
    mode=demo; why="arguments that are not the window's go to the runner"
  elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    mode=window; why="a display is available"
  else
    mode=demo; why="there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
  fi
fi

if [ "$mode" = window ]; then
  program="$build/hosts/desktop/nuvelta_desktop"
  what="the window"
else
  program="$build/hosts/headless/nuvelta_headless"
  what="the headless runner"
  has_script=0
  has_save=0
  args=("$@")
  for ((i = 0; i < ${#args[@]}; i++)); do
    case "${args[$i]}" in
      --save-dir) has_save=1; i=$((i + 1)) ;;
      --fresh) has_save=1 ;;
      --screen|--assets|--seed|--date|--time|--log) i=$((i + 1)) ;;
      -) has_script=1 ;;
      -*) ;;
      *) has_script=1 ;;
    esac
  done
  if [ "$has_save" -eq 0 ]; then set -- --fresh "$@"; fi
  if [ "$has_script" -eq 0 ]; then set -- "$@" demo/first_visit.txt; what="the scripted demo in the headless runner"; fi
fi
echo "run.sh: $what, $program${*:+ $*}: $why" >&2
if [ "${DRY_RUN:-0}" = 1 ]; then exit 0; fi

bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUVELTA_TESTS=OFF -DNUVELTA_BENCH=OFF
cmake --build "$build" --parallel "$jobs" --target "$(basename "$program")"
exec "$program" "$@"
