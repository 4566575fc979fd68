#!/usr/bin/env bash
# Builds everything from nothing and runs the whole test suite three times:
# a normal build, AddressSanitizer + UBSan, and ThreadSanitizer for the threaded
# code; then a smoke run of the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
JOBS="$(nproc)"
export CTEST_OUTPUT_ON_FAILURE=1

echo "== build (RelWithDebInfo)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$JOBS"
(cd build && ctest -j"$JOBS" --timeout 600)

echo "== build (AddressSanitizer + UBSan)"
# The data generators run instrumented while the tree builds: the options
# hold for them as for the tests.
# intercept_tls_get_addr=0: this compiler's leak checker can crash at exit
# scanning the dynamic TLS of a process that made many GL contexts.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEK_SANITIZE=address -DVEK_BENCH=OFF
cmake --build build-asan -j"$JOBS"
(cd build-asan && ctest -j"$JOBS" --timeout 900)

echo "== build (ThreadSanitizer, threaded tests)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEK_SANITIZE=thread -DVEK_BENCH=OFF
cmake --build build-tsan -j"$JOBS"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
(cd build-tsan && ctest -j"$JOBS" --timeout 900 -L threads)

echo "== fuzz targets (clang, libFuzzer, AddressSanitizer + UBSan): a few seconds each over their seeds"
# Fails when a target no longer builds or crashes at once; the long runs are fuzz/run.sh.
FUZZ_JOBS=4 bash fuzz/run.sh --smoke 5
