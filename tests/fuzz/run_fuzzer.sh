#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time over the committed corpus and regression
# cases. Exit 77 (reported as skipped) when the clang build of the targets is missing.
#   run_fuzzer.sh <target> <fuzz build folder> <seconds> <source folder of tests/fuzz> <work folder>
set -euo pipefail
target=$1 build=$2 seconds=$3 source=$4 work=$5
binary="$build/tests/fuzz/fuzz_$target"
if [ ! -x "$binary" ]; then
  echo "skipped: no libFuzzer build of $target at $binary (needs clang and its libFuzzer runtime)"
  exit 77
fi
mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
# New inputs go to the work folder; the committed folders are only read.
inputs=("$work/$target/corpus" "$source/corpus/$target")
[ -d "$source/regressions/$target" ] && inputs+=("$source/regressions/$target")
set +e
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=70000 -print_final_stats=1 \
  -artifact_prefix="$work/$target/artifacts/" "${inputs[@]}" 2>&1 | tail -n 40
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  echo "fuzz_$target failed; the input is in $work/$target/artifacts/:"
  ls "$work/$target/artifacts/"
  echo "commit it to tests/fuzz/regressions/$target/ once it is fixed"
fi
exit "$status"
