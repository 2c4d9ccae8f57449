#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UBSan) in
# build/fuzz and runs each one over its seed corpus.
#
#   tools/fuzz.sh smoke      a few seconds per target (part of ./test.sh)
#   tools/fuzz.sh long [N]   each target for N executions (default 1000000),
#                            shared among FUZZ_WORKERS processes (default: one
#                            a core) that share one corpus; prints executions
#                            and crashes per target
#
# The seeds in tests/fuzz/corpus stay as they are: every run works on a copy.
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-smoke}"
runs="${2:-1000000}"
build_dir=build/fuzz
jobs=$(nproc)
workers="${FUZZ_WORKERS:-$jobs}"
[ "$mode" = smoke ] && workers=1

export CCACHE_SLOPPINESS=time_macros
CC=clang CXX=clang++ tools/configure.sh "$build_dir" RelWithDebInfo \
    -DPELMORO_BUILD_FUZZ=ON -DPELMORO_BUILD_TESTS=OFF -DPELMORO_BUILD_BENCH=OFF
cmake --build "$build_dir" -j "$jobs" >/dev/null

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# The targets' private HOMEs go to memory where it can: JUCE syncs every file
# it writes to disk, which on a real disk costs more than the reading tried.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
printf '%-28s %12s %8s\n' target executions crashes
for fuzzer in "$build_dir"/tests/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    seeds="tests/fuzz/corpus/${name#fuzz_}"
    corpus="$work/$name"
    artifacts="$work/$name-artifacts/"
    mkdir -p "$corpus" "$artifacts"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    cp tests/fixtures/hostile-input/* "$corpus"/

    limits=(-timeout=10 -rss_limit_mb=2048 -max_len=131072 -artifact_prefix="$artifacts" -print_final_stats=1)
    if [ "$mode" = smoke ]; then
        limits+=(-seed=1 -max_total_time=3) # the same inputs each run
    else
        limits+=(-runs=$(( (runs + workers - 1) / workers )))
    fi

    # Each worker adds what it finds to the shared corpus and picks up what
    # the others found (libFuzzer reloads it now and then).
    pids=()
    for worker in $(seq 1 "$workers"); do
        "$fuzzer" "${limits[@]}" "$corpus" >"$work/$name.$worker.log" 2>&1 &
        pids+=($!)
    done
    status=0
    for pid in "${pids[@]}"; do
        wait "$pid" || status=$?
    done

    executions=0
    for worker in $(seq 1 "$workers"); do
        count=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$work/$name.$worker.log" | grep -oE '[0-9]+$' | tail -n 1)
        executions=$(( executions + ${count:-0} ))
    done
    # On failure, show the worker that stopped early (no final figures).
    log="$work/$name.1.log"
    for worker in $(seq 1 "$workers"); do
        if ! grep -q 'stat::number_of_executed_units' "$work/$name.$worker.log"; then
            log="$work/$name.$worker.log"
            break
        fi
    done
    crashes=$(find "$artifacts" -type f | wc -l)
    printf '%-28s %12s %8s\n' "$name" "$executions" "$crashes"

    if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
        failed=1
        echo "--- $name failed (exit $status); its last output:" >&2
        tail -n 40 "$log" >&2
        for artifact in "$artifacts"*; do
            [ -f "$artifact" ] || continue
            keep="$build_dir/crashes/$name-$(basename "$artifact")"
            mkdir -p "$build_dir/crashes"
            cp "$artifact" "$keep"
            echo "    crashing input kept as $keep" >&2
        done
    fi
done

exit "$failed"
