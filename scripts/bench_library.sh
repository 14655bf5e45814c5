#!/usr/bin/env bash
# bench_library.sh [BENCHMARK OPTIONS]: CPU time of the library over 100 copies of the
# 256-preset bank (25,600 dumps, 6.8 MB): reading them as the Library screen does, `find`
# and `dupes`. The goal is well under 150 ms each. Needs the release build (build/) and
# Google Benchmark (libbenchmark-dev).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target cli_benchmark >/dev/null
exec build/tests/cli/cli_benchmark --benchmark_filter=HundredBanks "$@"
