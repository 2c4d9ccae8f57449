#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer in their own folder (build/tsan) and
# runs the tests whose code runs on more than one thread: the MIDI input path,
# the editor's input handling and sending. Any reported race fails the run.
#   tools/tsan-tests.sh [extra gtest filter patterns, ':'-separated]
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"
build_dir=build/tsan
jobs="${JOBS:-4}"

export CCACHE_SLOPPINESS=time_macros   # juce_core uses __DATE__
tools/configure.sh "$build_dir" Debug -DPELMORO_BUILD_TESTS=ON \
    -DCMAKE_C_FLAGS="-fsanitize=thread -O1" -DCMAKE_CXX_FLAGS="-fsanitize=thread -O1"
cmake --build "$build_dir" -j "$jobs" --target pelmoro_tests

filter="MidiInput*:EditorMidiInput*:EditorSends*:EditorHandlers*:MidiControl*${1:+:$1}"
TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}" \
    "$build_dir/tests/pelmoro_tests" --gtest_filter="$filter"
