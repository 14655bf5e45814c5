# Shared by the install_*.sh tests: a scratch directory removed on exit, and failing
# with a message.
set -euo pipefail
scratch=$(mktemp -d "${TMPDIR:-/tmp}/pkeeper-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {
  ((failures == 0)) || exit 1
  echo "ok"
}
