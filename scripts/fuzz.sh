#!/usr/bin/env bash
# fuzz.sh [seconds]: builds the libFuzzer target for the bank reader and the preset codec
# with clang into build-fuzz/ and runs it for that long (default 60), seeded from the real
# preset dumps in tests/data/proteus. A crash leaves its input in build-fuzz/ and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DPK_FUZZ=ON -DPK_BUILD_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  >/dev/null
cmake --build build-fuzz --target pk_fuzz_bank
mkdir -p build-fuzz/corpus/bank
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# New inputs go into the first folder; the fixtures are only read.
build-fuzz/fuzz/pk_fuzz_bank -max_total_time="$seconds" -max_len=2048 \
  -artifact_prefix=build-fuzz/ build-fuzz/corpus/bank tests/data/proteus
