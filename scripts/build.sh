#!/usr/bin/env bash
# build.sh [release|asan] [-DNAME=VALUE...] [TARGET...]: configures and builds with the
# preset of that name (CMakePresets.json) into build/ or build-asan/: everything, or only
# the targets named. -D arguments go to the configure step (scripts/test.sh passes
# -DPK_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
case $kind in
  release | asan) ;;
  *)
    echo "usage: build.sh [release|asan] [-DNAME=VALUE...] [TARGET...]" >&2
    exit 2
    ;;
esac
shift $(($# > 0 ? 1 : 0))
settings=()
targets=()
for arg in "$@"; do
  if [[ $arg == -D* ]]; then settings+=("$arg"); else targets+=("$arg"); fi
done
cmake --preset "$kind" "${settings[@]}" >/dev/null
if ((${#targets[@]} > 0)); then
  cmake --build --preset "$kind" --target "${targets[@]}"
else
  cmake --build --preset "$kind"
fi
