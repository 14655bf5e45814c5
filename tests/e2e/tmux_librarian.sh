#!/usr/bin/env bash
# tmux_librarian.sh PKEEPER: in the real program in an 80x25 tmux pane, copies a preset
# out of one bank (F5), pastes it into another (F6), moves it there and back (Alt-Down,
# Alt-Up) and exports one (F4), then checks both banks and the exported file on disk.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

data="$(dirname "$0")/../data/proteus"
demo="$(dirname "$0")/../../examples/DEMO.PBK"
banks="$work/banks"
mkdir -p "$banks"
cp "$data/Proteus1XRPresets.syx" "$banks/A.PBK"
cp "$demo" "$banks/B.PBK"

# Dump n (1-based) of a bank, or `count` bytes of it from `skip`.
dump_part() { dd if="$1" bs=1 skip=$((($2 - 1) * 265 + $3)) count="$4" 2>/dev/null; }

start_pkeeper tmux-256color "$banks"
wait_for "You will select a preset file"

echo "== copy and export in A.PBK"
open_bank 0
tm send-keys -t pk Down Down F5
wait_for "Copied: 3. InChoirIrie from A.PBK"
tm send-keys -t pk F4
wait_for "Exported to"
tm send-keys -t pk Escape
wait_for "You will select a preset file"

echo "== paste, move and back in B.PBK"
open_bank 1
tm send-keys -t pk Down F6
wait_for "Replace preset 2 with 3. InChoirIrie from A.PBK? (Y/N)"
tm send-keys -t pk y
wait_for "   2. InChoirIrie"
tm send-keys -t pk M-Down
wait_for "   3. InChoirIrie"
tm send-keys -t pk M-Up
wait_for "   2. InChoirIrie"
tm send-keys -t pk Escape
wait_for "Save File As"
tm send-keys -t pk Enter
wait_gone "Save File As"
wait_for "You will select a preset file"

cmp -s "$data/Proteus1XRPresets.syx" "$banks/A.PBK" || fail "A.PBK was written"
{
  head -c 265 "$demo"
  dump_part "$banks/A.PBK" 3 0 5
  dump_part "$demo" 2 5 2
  dump_part "$banks/A.PBK" 3 7 258
  tail -c +531 "$demo"
} >"$work/expected"
cmp "$work/expected" "$banks/B.PBK" || fail "B.PBK is not the demo bank with A's preset 3 at 2"
[[ -e "$banks/B.\$\$\$" ]] && fail "the working copy of B.PBK was left"
cmp -s "$banks/B.BAK" "$demo" || fail "the backup of B.PBK is not the bank as it was"
dump_part "$banks/A.PBK" 3 0 265 >"$work/dump3"
cmp "$work/dump3" "$banks/InChoirIrie.syx" || fail "the exported file is not dump 3 of A.PBK"

quit_pkeeper
echo "PASS"
