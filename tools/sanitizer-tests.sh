#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer in
# build/asan (JUCE's modules included) and runs them; the first report ends
# the run with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build/asan
jobs=$(nproc)

export CCACHE_SLOPPINESS=time_macros
tools/configure.sh "$build_dir" Debug -DPELMORO_SANITIZERS=address,undefined \
    -DPELMORO_BUILD_TESTS=ON -DPELMORO_BUILD_BENCH=OFF
cmake --build "$build_dir" -j "$jobs" --target pelmoro_tests

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The headless suites only: under the sanitizers the window tests would more
# than double the whole run for little more coverage.
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" -R "^pelmoro_tests_"
