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
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${BUILD_DIR:-build}

mode=""
case "${1:-}" in
  --window) mode=window; shift ;;
  --demo) mode=demo; shift ;;
esac
if [ -z "$mode" ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then mode=window; else mode=demo; fi
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUVELTA_TESTS=OFF -DNUVELTA_BENCH=OFF
if [ "$mode" = window ]; then
  cmake --build "$build" --parallel --target nuvelta_desktop
  exec "$build/hosts/desktop/nuvelta_desktop" "$@"
fi
cmake --build "$build" --parallel --target nuvelta_headless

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
extra=()
[ "$has_save" -eq 0 ] && extra+=(--fresh)
[ "$has_script" -eq 0 ] && set -- "$@" demo/first_visit.txt
exec "$build/hosts/headless/nuvelta_headless" ${extra[@]+"${extra[@]}"} "$@"
