#!/usr/bin/env bash
# Configures a build folder: tools/configure.sh BUILD_DIR BUILD_TYPE [cmake args...]
# Uses ccache and lld when present; both only make rebuilds and links faster.
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"; build_type="$2"; shift 2

extra=()
if command -v ccache >/dev/null 2>&1; then
    extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if command -v ld.lld >/dev/null 2>&1; then
    extra+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
fi

cmake -S "$repo_root" -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" "${extra[@]}" "$@" >/dev/null
