#!/usr/bin/env bash
# tmux_configure.sh PKEEPER: the configure screen in a real terminal. A bank directory
# with a blank in its name, output on and a port from the list are saved with F10; after
# a restart the settings are read back and the bank list shows that directory's bank.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
banks="$work/My Banks"
mkdir -p "$banks"
cp "$source_dir/examples/DEMO.PBK" "$banks/"
settings=$work/config/patchkeeper/PKEEPER.CFG
fail_details() {
  echo "--- settings:"
  cat "$settings" 2>/dev/null || true
}

# Deletes a field's text from the cursor on (the path fields hold up to 240 characters).
clear_field() {
  local keys=()
  for _ in $(seq 60); do keys+=(DC); done
  tm send-keys -t pk "${keys[@]}"
}

start_pkeeper
for _ in 1 2 3 4; do tm send-keys -t pk Down; done
wait_for "a configuration file to customize"
tm send-keys -t pk Enter
wait_for "Configure Patchkeeper (Y/N)"
tm send-keys -t pk y Enter
wait_for "Video Mode --- (B)right or (N)ormal"

# Up from Video: the bank directory, typed with its blank.
tm send-keys -t pk Up
wait_for "Directory of .PBK patch files"
clear_field
tm send-keys -t pk -l "$banks"
# Tab leaves it (checked) for Video, Down goes on to the address.
tm send-keys -t pk Tab Down
wait_for "SoundBlaster 16 MidiPort Address"
tm send-keys -t pk 3 3 0 Down
wait_for "MIDI Out (Enter: pick a port)"
tm send-keys -t pk Enter
wait_for "  none  "
# "none" comes first, whatever ports the system has: the choice does not depend on a
# port that another test's server may take away.
tm send-keys -t pk Enter
wait_for "Mixer program path"
# The mixer left blank, so that no program need be installed; F10 saves.
clear_field
tm send-keys -t pk F10
wait_until "no settings file written" test -s "$settings"
wait_for "a configuration file to customize"
quit_pkeeper

[[ -f $settings ]] || fail "no settings file written"
grep -qxF $'PBK Directory = '"$banks"$'\r' "$settings" || fail "bank directory not saved"
grep -qxF $'Address = 330\r' "$settings" || fail "address not saved"
grep -qxF $'MIDI Out = none\r' "$settings" || fail "port not saved"
grep -q "^Mixer" "$settings" && fail "a blank mixer was saved"

# Read back: the bank list is that directory's.
start_pkeeper
tm send-keys -t pk Enter
wait_for "DEMO.PBK"
tm send-keys -t pk Escape
wait_for "You will select a preset file"
quit_pkeeper
echo "PASS"
