#!/usr/bin/env bash
# tidy.sh [BUILD-DIR]: runs clang-tidy (.clang-tidy) over the program's sources (src/,
# tools/) with the build's compile commands (default build/, made by scripts/build.sh
# release). Some of the warning flags are GCC's; clang-tidy is told not to mind them.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
[[ -f $dir/compile_commands.json ]] || {
  echo "no $dir/compile_commands.json: build first" >&2
  exit 2
}
if ! run-clang-tidy -quiet -p "$dir" -j 2 -extra-arg=-Wno-unknown-warning-option \
  "$PWD/(src|tools)/" >"$dir/tidy.log" 2>&1; then
  sed 's/\x1b\[[0-9;]*m//g' "$dir/tidy.log" | grep -E '(warning|error):' | sort -u >&2
  echo "clang-tidy found the above; the whole output is in $dir/tidy.log" >&2
  exit 1
fi
