#!/usr/bin/env bash
# Builds Pelmoro with its tests and runs every test: the normal suite, then
# the same suite under AddressSanitizer and UBSan (build/asan), then a short
# run of each fuzz target (build/fuzz).
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh

export CCACHE_SLOPPINESS=time_macros   # juce_core uses __DATE__
build_dir=build/debug
jobs=$(nproc)

tools/configure.sh "$build_dir" Debug -DPELMORO_BUILD_TESTS=ON -DPELMORO_BUILD_BENCH=ON
cmake --build "$build_dir" -j "$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"

tools/sanitizer-tests.sh
tools/fuzz.sh smoke
