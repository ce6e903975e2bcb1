#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, runs every test.
# Where clang and its libFuzzer runtime exist, the fuzz targets are built too (a second
# build folder, "<build>-fuzz") and each runs for FUZZ_SECONDS (20) among the tests;
# elsewhere those tests report themselves skipped.
# JOBS=N: parallel build jobs and tests (default: the number of cores). Ends with one
# summary line: the tests passed, the time taken, where the screenshots are.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
jobs=${JOBS:-$(nproc)}
bash scripts/install-deps.sh
build=${BUILD_DIR:-build-test}
build=$(realpath -m "$build")
fuzz_build="$build-fuzz"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUVELTA_SANITIZE=ON -DNUVELTA_BENCH=OFF \
  -DNUVELTA_FUZZ_BUILD="$fuzz_build" -DNUVELTA_FUZZ_SECONDS="${FUZZ_SECONDS:-20}"
cmake --build "$build" --parallel "$jobs"

fuzzer_probe=$(mktemp -d)
trap 'rm -rf "$fuzzer_probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$fuzzer_probe/probe.cpp"
if command -v clang++ >/dev/null 2>&1 &&
   clang++ -fsanitize=fuzzer,address,undefined "$fuzzer_probe/probe.cpp" -o "$fuzzer_probe/probe" 2>/dev/null; then
  CC=clang CXX=clang++ cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNUVELTA_SANITIZE=ON \
    -DNUVELTA_FUZZ=ON -DNUVELTA_TESTS=OFF -DNUVELTA_BENCH=OFF
  cmake --build "$fuzz_build" --target fuzz_targets --parallel "$jobs"
else
  echo "no clang with libFuzzer: the fuzz runs will be reported as skipped"
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
tests_log="$build/Testing/test-sh.log"
mkdir -p "$(dirname "$tests_log")"
status=0
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300 | tee "$tests_log" || status=$?

# ctest's own count: "98% tests passed, 3 tests failed out of 1938".
counts=$(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$tests_log" | tail -n 1)
read -r failed total <<<"${counts:-0 0}"
elapsed=$((SECONDS - started))
took="$((elapsed / 60))m$(printf '%02d' $((elapsed % 60)))s"
shots=$(realpath --relative-to=. "$build/screenshots")
if [ "$status" -eq 0 ]; then
  echo "test.sh: $total of $total tests passed in $took; screenshots in $shots/"
else
  echo "test.sh: $failed of $total tests FAILED ($((total - failed)) passed) in $took; screenshots in $shots/; the log: $tests_log"
fi
exit "$status"
