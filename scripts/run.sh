#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in the examples folder, so
# that Edit Preset lists the demo bank. Extra arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# Only the program: the tests are built by the test command.
"$root/scripts/build.sh" release pkeeper
cd "$root/examples"
exec "$root/build/src/app/pkeeper" "$@"
