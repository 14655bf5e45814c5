#!/usr/bin/env bash
# tmux_channels.sh PKEEPER: the channel editor in a real terminal. The grid shows all 16
# boxes; the help window opens and closes; a volume change reaches the MIDI output at
# once and is there again when the program is started anew; F5 sends every channel.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

capture=$work/capture.syx
kept=$work/config/patchkeeper/PKCHAN.CFG
# The capture as one line of hex pairs.
sent() { od -An -v -tx1 "$capture" 2>/dev/null | tr -s ' \n' ' '; }
sent_has() { [[ $(sent) == *"$1"* ]]; }
boxes() { tm capture-pane -p -t pk | grep -o 'Channel [0-9]*:' | wc -l; }
shows_no() { ! pane_shows "$1"; }
left_channels() { wait_until "the channel editor stayed" shows_no "Set Channel Parameters"; }

open_channels() {
  rm -f "$capture"
  start_pkeeper tmux-256color "$work" --midi-out "file:$capture"
  tm send-keys -t pk 2
  wait_for "Set Channel Parameters"
  wait_for "Channel 16: On]"
}

open_channels
(($(boxes) == 16)) || fail "$(boxes) channel boxes shown"

tm send-keys -t pk F10
wait_for "F10 -- Help"
wait_for "Return current channel to default values."
tm send-keys -t pk x
wait_until "the help stayed" shows_no "F10 -- Help"
(($(boxes) == 16)) || fail "the grid is not whole after the help"

# Channel 3: Tab twice, Enter, Tab to the volume, Left takes 10 off.
tm send-keys -t pk Tab Tab Enter Tab Left
wait_for "Vol:  90"
wait_until "the volume change was not sent" sent_has " f7 b2 07 5a"
tm send-keys -t pk Enter Escape
left_channels
grep -qx "Channel 3 = 0100 075A 0A40 00 00 00 00" "$kept" || fail "not kept: $(cat "$kept")"
quit_pkeeper

# Started anew: the box shows the kept value, and F5 sends all 16 channels.
open_channels
wait_for "Vol:  90"
tm send-keys -t pk F5
wait_for "were sent"
sent_has "f0 18 04 00 03 00 03 01 00 f7 b0 07 64" || fail "channel 1 not sent: $(sent | head -c 200)"
sent_has "f0 18 04 00 03 02 03 01 00 f7 b2 07 5a" || fail "channel 3 not sent as kept"
sent_has "f0 18 04 00 03 0f 03 01 00 f7 bf 07 64" || fail "channel 16 not sent"
tm send-keys -t pk Escape
left_channels
quit_pkeeper
echo "PASS"
