#!/usr/bin/env bash
# tmux_options.sh PKEEPER: the option pages and the sample browser in a real terminal.
# Alt-O, Enter opens "Other Preset Options"; LFO 1 Rate is raised there and the page
# left; Alt-1, Enter opens the sample browser, where typing "mu" finds Muted Trumpet and
# Enter stores it. Saved, both changes reach the bank file, and nothing else does.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

mkdir -p "$work/banks"
demo="$(dirname "$0")/../../examples/DEMO.PBK"
cp "$demo" "$work/banks/My Bank.pbk"

# byte_at FILE N: byte N (counted from 1) as a decimal number.
pane_lacks() { ! pane_shows "$1"; }

byte_at() { od -A n -t u1 -j $(($2 - 1)) -N 1 "$1" | tr -d ' '; }

# The first preset's LFO 1 Rate (parameter 65) is 60 and its instrument 1 is Piano.
lfo_rate_byte=$((8 + 2 * 65))
instrument_byte=$((8 + 2 * 23))
[[ $(byte_at "$demo" $lfo_rate_byte) == 60 ]] || fail "the demo bank's LFO 1 Rate is not 60"

start_pkeeper tmux-256color "$work/banks"
open_bank
tm send-keys -t pk Enter
wait_for "Preset Name:  Acoust Grand"

echo "== option page"
tm send-keys -t pk M-o
tm send-keys -t pk Enter
wait_for "[Other Preset Options]"
wait_for "-Aux. Envelope Release:"
tm send-keys -t pk Down +
wait_for "-LFO 1 Rate:  61"
tm send-keys -t pk Escape
wait_until "the page stayed" pane_lacks "Other Preset Options"
wait_for "LFO Options"
wait_for "- Sound Start Offset:"

echo "== sample browser"
tm send-keys -t pk M-1
tm send-keys -t pk Enter
wait_for "[Sample Select]"
wait_for "Sample: Piano"
tm send-keys -t pk -l "mu"
wait_for "Sample: Muted Trumpet"
wait_for "Harmon mute Trumpet"
tm send-keys -t pk Enter
wait_until "the browser stayed" pane_lacks "Sample Select"
wait_for "[ Inst. 1: Muted Trumpet"

echo "== save"
tm send-keys -t pk Escape
save_preset_and_bank OPTBANK
saved="$work/banks/OPTBANK.pbk"
[[ -f $saved ]] || fail "no OPTBANK.pbk in $(ls "$work/banks")"
[[ $(byte_at "$saved" $lfo_rate_byte) == 61 ]] || fail "LFO 1 Rate is not 61 in the saved bank"
[[ $(byte_at "$saved" $instrument_byte) == 54 ]] || fail "instrument 1 is not sample 54"
[[ $(byte_at "$saved" $((instrument_byte + 1))) == 10 ]] || fail "instrument 1's high byte is not 0A"
changed=$(cmp -l "$demo" "$saved" | awk '{print $1}' | tr '\n' ' ' || true)
# cmp -l counts from 1: byte 264 is the first dump's checksum, which follows the edit.
[[ $changed == "$instrument_byte $lfo_rate_byte 264 " ]] || fail "changed bytes: $changed"
checked=$("$pkeeper" check "$saved" 2>&1) || fail "pkeeper check rejects the saved bank: $checked"
quit_pkeeper
echo "PASS"
