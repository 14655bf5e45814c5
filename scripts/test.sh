#!/usr/bin/env bash
# Installs what is missing, builds the plain and the sanitizer build, runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Sources must be formatted as .clang-format says.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
scripts/build.sh release
scripts/build.sh asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build --output-on-failure -j2
ctest --test-dir build-asan --output-on-failure -j2
