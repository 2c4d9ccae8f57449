#!/usr/bin/env bash
# Runs one test program against its own Xvfb server. -displayfd lets the
# server pick a free display number, so parallel runs never race for one.
set -euo pipefail

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is missing (apt-get install xvfb)" >&2
    exit 2
fi

fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/displayfd"

Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1920x1200x24 3>"$fifo_dir/displayfd" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT

display_number=""
if ! read -r -t 20 display_number <"$fifo_dir/displayfd" || [ -z "$display_number" ]; then
    echo "Xvfb did not start" >&2
    exit 2
fi

DISPLAY=":$display_number" "$@"
