#!/usr/bin/env bash
# Installs what is missing, builds the plain and the sanitizer build, runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Sources must be formatted as .clang-format says.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
# A file includes only its own folder and lower layers.
scripts/check_layers.sh
# Warnings are errors here (and only here: a newer compiler must not stop a first build).
scripts/build.sh release -DPK_WERROR=ON
scripts/build.sh asan -DPK_WERROR=ON
# Bugprone and performance findings, and functions too complex to read, on the build's
# own compile commands.
scripts/tidy.sh build
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build --output-on-failure -j2
ctest --test-dir build-asan --output-on-failure -j2
