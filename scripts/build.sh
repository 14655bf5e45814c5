#!/usr/bin/env bash
# build.sh [release|asan]: configures and builds with the preset of that name
# (CMakePresets.json) into build/ or build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
case $kind in
  release | asan) ;;
  *)
    echo "usage: build.sh [release|asan]" >&2
    exit 2
    ;;
esac
cmake --preset "$kind" >/dev/null
cmake --build --preset "$kind"
