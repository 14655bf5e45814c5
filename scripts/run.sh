#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in the examples folder, so
# that Edit Preset lists the demo bank. Extra arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release
cd "$root/examples"
exec "$root/build/src/app/pkeeper" "$@"
