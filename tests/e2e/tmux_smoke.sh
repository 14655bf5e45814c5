#!/usr/bin/env bash
# tmux_smoke.sh PKEEPER: runs the real program in an 80x25 tmux pane and checks that it
# shows its screen, copes with resizes, uses no CPU while it waits for a key, ends on a
# key (Esc, then y at the Quit question) or on SIGTERM, and gives the terminal back as it
# found it. It also walks the main menu and the bank file list, edits and saves a bank,
# and checks that the key modes (Alt sends ESC, modifyOtherKeys) are the first thing
# written and put back last.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

# It starts in $work/banks, so that the bank list looks there.
mkdir -p "$work/banks" "$work/empty"
cp "$(dirname "$0")/../../examples/DEMO.PBK" "$work/banks/My Bank.pbk"

start() {
  start_pkeeper "$1" "${2:-$work/banks}"
  [[ $(tm display -p -t pk '#{alternate_on}') == 1 ]] || fail "not on the alternate screen"
  pane_shows BEFORE-MARKER && fail "the shell's screen still shows"
  return 0
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# The program's first bytes save and set the key modes; its last ones put them back.
check_key_modes() {
  local out
  for _ in $(seq 100); do grep -q "EXIT=" "$work/output" 2>/dev/null && break; sleep 0.1; done
  out=$(cat -v "$work/output")
  [[ $out == *"BEFORE-MARKER^M"$'\n''^[[?1036;1039s^[[?1036;1039h^[[>4;1m'* ]] ||
    fail "the key modes are not set first"
  [[ $out == *'^[[>4m^[[?1036;1039r'EXIT=* ]] || fail "the key modes are not put back last"
}

for term in tmux-256color screen; do
  echo "== TERM=$term"

  start "$term"
  # Waiting for a key must not use the processor.
  sleep 0.5
  before=$(cpu_ticks "$pid")
  sleep 1
  after=$(cpu_ticks "$pid")
  (( after - before <= 2 )) || fail "used $((after - before)) clock ticks in 1 s of waiting"

  # Too small: a request to enlarge, the size first; large enough again: the screen
  # comes back whole.
  tm resize-window -t pk -x 60 -y 20
  wait_for "80x25 needed (now 60x20). Please enlarge the terminal."
  tm resize-window -t pk -x 18 -y 4
  wait_for "80x25 needed (now"
  tm resize-window -t pk -x 100 -y 30
  wait_for "Patchkeeper"
  wait_gone "80x25 needed"
  tm resize-window -t pk -x 80 -y 25

  # The highlight follows the arrow keys; the information panel names the choice.
  tm send-keys -t pk Down
  wait_for "║ Edit Channel   "
  tm send-keys -t pk Up
  wait_for "You will select a preset file"

  # Edit Preset lists the banks with date, time and size; Esc goes back.
  tm send-keys -t pk Enter
  wait_for "PBK Files"
  tm capture-pane -p -t pk | grep -E "My Bank\.pbk +[0-9]{2}-[0-9]{2}-[0-9]{2} +[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?[ap]? +4240" >/dev/null ||
    tm capture-pane -p -t pk | grep -F "My Bank.pbk" | grep -F 4240 >/dev/null ||
    fail "the bank is not listed with its date, time and size"
  tm send-keys -t pk Escape
  wait_gone "PBK Files"
  wait_for "You will select a preset file"

  # Esc asks before quitting; any other key than y goes back to the menu.
  tm send-keys -t pk Escape
  wait_for "Quit Patchkeeper"
  wait_for "Are you sure? (Y/N)"
  tm send-keys -t pk n
  wait_gone "Are you sure"
  tm send-keys -t pk Escape
  wait_for "Are you sure? (Y/N)"
  tm send-keys -t pk y
  check_key_modes
  check_restored 0
  tm kill-server

  # No bank in the folder: the Sorry line, then a key brings the menu back.
  start "$term" "$work/empty"
  tm send-keys -t pk Enter
  wait_for "Sorry, no matching filenames found!"
  tm send-keys -t pk x
  wait_gone "Sorry"
  tm send-keys -t pk Escape
  wait_for "Are you sure? (Y/N)"
  tm send-keys -t pk Y
  check_restored 0
  tm kill-server

  # SIGTERM: the terminal is given back and the signal ends the program.
  start "$term"
  kill -TERM "$pid"
  check_restored 143
  tm kill-server
done

# The bank editor: open the bank, rename its first preset (Alt-N), save it, leave the list
# and save the bank under a new name. Only the name bytes of the first dump and its
# checksum change, so that the saved bank passes `pkeeper check`; the bank and its backup
# keep what they held, and no working copy is left.
echo "== bank editor"
start tmux-256color
open_bank
tm send-keys -t pk Enter
wait_for "Preset Name:  Acoust Grand"
tm send-keys -t pk M-n
tm send-keys -t pk -l "E2E Piano   "
tm send-keys -t pk Enter
wait_for "Preset Name:  E2E Piano"
save_preset_and_bank NEWBANK "Save as:   My Bank .pbk"
demo="$(dirname "$0")/../../examples/DEMO.PBK"
saved="$work/banks/NEWBANK.pbk"
[[ -f $saved ]] || fail "no NEWBANK.pbk in $(ls "$work/banks")"
name=$(dd if="$saved" bs=1 skip=7 count=24 2>/dev/null | tr -d '\0')
[[ $name == "E2E Piano   " ]] || fail "the saved name is \"$name\""
# cmp -l counts from 1: the name is bytes 8-31 of the first dump, its checksum byte 264.
changed=$(cmp -l "$demo" "$saved" || true)
awk '($1 < 8 || $1 > 31) && $1 != 264 { bad = 1 } END { exit bad }' <<<"$changed" ||
  fail "bytes other than the name changed: $(head -5 <<<"$changed" | tr '\n' ' ')"
checked=$("$pkeeper" check "$saved" 2>&1) || fail "pkeeper check rejects the saved bank: $checked"
cmp -s "$demo" "$work/banks/My Bank.pbk" || fail "the bank itself was written"
cmp -s "$demo" "$work/banks/My Bank.BAK" || fail "the backup is not the bank as it was"
[[ -e "$work/banks/My Bank.\$\$\$" ]] && fail "the working copy was left"
tm send-keys -t pk Escape
wait_for "Are you sure? (Y/N)"
tm send-keys -t pk y
check_restored 0
echo "PASS"
