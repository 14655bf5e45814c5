#!/usr/bin/env bash
# bench_terminal.sh [TERM...]: runs the built program (build/src/app/pkeeper) in an 80x25
# pseudo-terminal and prints the bytes it writes for the main actions, and the time to
# the first screen, for each TERM value given (default: xterm-256color tmux-256color),
# beside the dialog program's bytes where it is installed. Then, where JACK is installed
# (jackd2), the MIDI output over a private dummy-driver server in synchronous mode, idle
# and with two busy processes beside it: the first frame with a JACK port, a one-dump and
# a whole-bank send, each beside its anchor. It prints figures; it is not a test.
# BENCH_DUMP=DIR keeps the raw output of every action there; BENCH_RUNS=N (default 5)
# sets how many interleaved runs each JACK median takes; BENCH_JACK=0 leaves JACK out.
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

if [[ ${BENCH_JACK:-1} != 0 ]]; then
  echo
  if command -v jackd >/dev/null; then
    python3 scripts/bench_jack.py "$pkeeper" "$banks" tests/data/proteus/Proteus1XRPresets.syx \
      --runs "${BENCH_RUNS:-5}"
  else
    echo "(jackd is not installed: no JACK figures; bash scripts/install-deps.sh)"
  fi
fi
