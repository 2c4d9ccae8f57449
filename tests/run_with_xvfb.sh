#!/usr/bin/env bash
# Runs one test program against its own Xvfb server. -displayfd lets the
# server pick a free display number, so parallel runs never race for one.
# PELMORO_TEST_SCREEN sets the screen size (default 1920x1200), e.g. 1366x768.
set -euo pipefail

screen_size="${PELMORO_TEST_SCREEN:-1920x1200}"
if ! [[ "$screen_size" =~ ^[0-9]+x[0-9]+$ ]]; then
    echo "PELMORO_TEST_SCREEN must look like 1366x768, not '$screen_size'" >&2
    exit 2
fi

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is missing (apt-get install xvfb)" >&2
    exit 2
fi

fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/displayfd"

Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${screen_size}x24" 3>"$fifo_dir/displayfd" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT

display_number=""
if ! read -r -t 20 display_number <"$fifo_dir/displayfd" || [ -z "$display_number" ]; then
    echo "Xvfb did not start" >&2
    exit 2
fi

DISPLAY=":$display_number" "$@"
