#!/usr/bin/env bash
# Installs what is missing, builds optimised, plays the demo in the headless runner.
#   bash scripts/run.sh                      the demo on a fresh save, printing the event log
#   bash scripts/run.sh my.txt --save-dir D  arguments pass through to the runner; without a
#                                            script of one's own the demo plays, without a
#                                            save folder it plays on a fresh one
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUVELTA_TESTS=OFF -DNUVELTA_BENCH=OFF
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
