#!/usr/bin/env bash
# build.sh [release|asan] [CMAKE-ARGS...]: configures and builds with the preset of that
# name (CMakePresets.json) into build/ or build-asan/; CMAKE-ARGS go to the configure step
# (scripts/test.sh passes -DPK_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
case $kind in
  release | asan) ;;
  *)
    echo "usage: build.sh [release|asan] [CMAKE-ARGS...]" >&2
    exit 2
    ;;
esac
shift $(($# > 0 ? 1 : 0))
cmake --preset "$kind" "$@" >/dev/null
cmake --build --preset "$kind"
