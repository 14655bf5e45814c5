#!/usr/bin/env bash
# tmux_undo.sh PKEEPER: in the real program, raises the first preset's layer 1 volume by
# two separate presses of "+", undoes once with Alt-U, saves the preset and the bank
# under its own name: the bank holds the volume raised by one, and nothing else changed.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

mkdir -p "$work/banks"
demo="$(dirname "$0")/../../examples/DEMO.PBK"
bank="$work/banks/DEMO.PBK"
cp "$demo" "$bank"

# Layer 1's volume is parameter 27: bytes 62 and 63 (1-based) of the first dump.
volume_in() { od -An -tu1 -j61 -N2 "$1" | awk '{ print $1 + 128 * $2 }'; }
# The first volume on the page is layer 1's.
shown_volume() {
  tm capture-pane -p -t pk | awk -F'- Volume:' 'NF > 1 { split($2, v, " "); print v[1]; exit }'
}
volume_shown() { [[ $(shown_volume) == "$1" ]]; }

before=$(volume_in "$bank")
((before <= 125)) || fail "the demo's volume $before leaves no room for two steps"

start_pkeeper tmux-256color "$work/banks"
open_bank
tm send-keys -t pk Enter
wait_for "Preset Name:  Acoust Grand"
wait_until "layer 1's volume is not $before on the page" volume_shown "$before"

tm send-keys -t pk M-1 Tab Tab Tab Tab +
wait_until "the first + did not show" volume_shown $((before + 1))
# Two presses, not a key held down: the program has read the first one, and the next
# comes later than a held key repeats. Not a wait for the program.
sleep 1.5
tm send-keys -t pk +
wait_until "the second + did not show" volume_shown $((before + 2))
wait_for "Changed: 1"
tm send-keys -t pk M-u
wait_until "Alt-U did not take back one step" volume_shown $((before + 1))
wait_for "Undone: Volume1"

tm send-keys -t pk Escape
sleep 0.3  # keeps the two Escs apart (more than the 25 ms of an Alt key); not a wait
save_preset_and_bank

after=$(volume_in "$bank")
((after == before + 1)) || fail "the bank holds volume $after, not $((before + 1))"
changed=$(cmp -l "$demo" "$bank" || true)
# cmp -l counts from 1: byte 264 is the dump's checksum, which follows the volume.
awk '$1 != 62 && $1 != 63 && $1 != 264 { bad = 1 } END { exit bad }' <<<"$changed" ||
  fail "bytes other than the volume changed: $(head -5 <<<"$changed" | tr '\n' ' ')"
checked=$("$pkeeper" check "$bank" 2>&1) || fail "pkeeper check rejects the saved bank: $checked"
quit_pkeeper
echo "PASS"
