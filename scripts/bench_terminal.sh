#!/usr/bin/env bash
# bench_terminal.sh [TERM...]: runs the built program (build/src/app/pkeeper) in an 80x25
# pseudo-terminal and prints the bytes it writes for the main actions, and the time to
# the first screen, for each TERM value given (default: xterm-256color tmux-256color).
# BENCH_DUMP=DIR keeps the raw output of every action there.
set -euo pipefail
cd "$(dirname "$0")/.."
pkeeper=build/src/app/pkeeper
[[ -x $pkeeper ]] || { echo "build the program first: bash scripts/build.sh" >&2; exit 1; }
(($# > 0)) || set -- xterm-256color tmux-256color

# Three banks, so that the file list has a highlight to move.
banks=$(mktemp -d)
trap 'rm -rf "$banks"' EXIT
for name in DEMO A B; do cp examples/DEMO.PBK "$banks/$name.PBK"; done

dump=()
[[ -n ${BENCH_DUMP:-} ]] && mkdir -p "$BENCH_DUMP" && dump=(--dump "$BENCH_DUMP")
python3 scripts/bench_terminal.py "$pkeeper" "$banks" "${dump[@]}" "$@"
