#!/usr/bin/env bash
# build.sh [release|asan] [TARGET...]: configures and builds with the preset of that name
# (CMakePresets.json) into build/ or build-asan/: everything, or only the targets named.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
case $kind in
  release | asan) ;;
  *)
    echo "usage: build.sh [release|asan] [TARGET...]" >&2
    exit 2
    ;;
esac
shift || true
cmake --preset "$kind" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build --preset "$kind" --target "$@"
else
  cmake --build --preset "$kind"
fi
