#!/usr/bin/env bash
# Builds Pelmoro (Release) and starts the editor.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh

export CCACHE_SLOPPINESS=time_macros   # juce_core uses __DATE__
build_dir=build/release

tools/configure.sh "$build_dir" Release -DPELMORO_BUILD_TESTS=OFF -DPELMORO_BUILD_BENCH=OFF
cmake --build "$build_dir" -j "$(nproc)" --target Pelmoro
exec "$build_dir/Pelmoro" "$@"
