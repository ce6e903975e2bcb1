#!/usr/bin/env bash
# Installs what is missing, builds optimised, runs the main program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUVELTA_TESTS=OFF
cmake --build "$build" --parallel
exec "$build/bench/engine_bench" "$@"
