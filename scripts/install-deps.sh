#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only the missing ones).
# The package manager's own output goes to a log that is shown only when it fails.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libncurses-dev librtmidi-dev
  libgtest-dev libgmock-dev tmux jackd2 jack-tools clang libclang-rt-dev clang-format
  alsa-utils groff-base bash-completion lintian dpkg-dev file)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
log=$(mktemp /tmp/pkeeper-install.XXXXXX.log)
echo "Installing ${#missing[@]} Debian packages (${missing[*]})."
echo "This takes a few minutes the first time; the package manager's output goes to $log."
# jackd2 asks about realtime priority; the default answer is fine.
if ! { $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    "${missing[@]}"; } >"$log" 2>&1; then
  echo "Installing the packages failed; the last lines of $log:" >&2
  tail -n 20 "$log" >&2
  exit 1
fi
rm -f "$log"
echo "Packages installed."
