#!/usr/bin/env bash
# tmux_terminals.sh PKEEPER: the program as terminals and shells really run it: started
# from a shell script under an interactive shell, suspended with Ctrl-Z and brought back
# with fg, again and again; in a locale that is not UTF-8; and keys typed while the
# screen is too small to be seen.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

alternate() { [[ $(tm display -p -t pk '#{alternate_on}') == "$1" ]]; }
# The shell's "Stopped" lines on its screen, with what scrolled off it.
stopped_lines() { (($(tm capture-pane -p -S - -t pk | grep -c Stopped) == $1)); }
notice_gone() { ! pane_shows "Please enlarge"; }
menu_shown() { [[ $(tm capture-pane -p -t pk | head -24) == "$menu" ]]; }

echo "== Ctrl-Z and fg, started from a script"
start_in_job_shell
# The whole menu drawn (the information panel comes last).
wait_for "You will select a preset file"
menu=$(tm capture-pane -p -t pk | head -24)
for round in 1 2 3; do
  tm send-keys -t pk C-z
  wait_until "round $round: the program never stopped" stopped_process "$pid"
  # The shell's line lands on its own screen, after the program gave the terminal back.
  wait_until "round $round: no Stopped line from the shell" stopped_lines "$round"
  alternate 0 || fail "round $round: the alternate screen is still on while stopped"
  stopped_lines "$round" || fail "round $round: the shell's Stopped line was lost"
  tm send-keys -t pk -l "echo ROUND-$round"
  tm send-keys -t pk Enter
  wait_for "ROUND-$round"
  tm send-keys -t pk -l "fg"
  tm send-keys -t pk Enter
  wait_until "round $round: the screen never came back after fg" menu_shown
  stopped_process "$pid" && fail "round $round: the program is still stopped"
  # Keys work again.
  tm send-keys -t pk Down
  wait_for "║ Edit Channel   "
  tm send-keys -t pk Up
  wait_until "round $round: the highlight did not come back" menu_shown
done
tm send-keys -t pk Escape
wait_for "Are you sure? (Y/N)"
tm send-keys -t pk y
wait_for "AFTER-PKEEPER 0"
alternate 0 || fail "the alternate screen was not left at the end"

echo "== a locale that is not UTF-8"
fail_details() {
  echo "--- bytes 0x80-0xFF written:"
  LC_ALL=C grep -o -a $'[\x80-\xff]' "$work/output" | sort | uniq -c | od -c | head
}
pk_locale=C start_pkeeper tmux-256color "$work"
wait_for "You will select a preset file"
pane_shows "â" && fail "UTF-8 shown as Latin characters"
# The C locale is ASCII: not a byte above 0x7F, so none of 0x80-0x9F either.
if LC_ALL=C grep -q -a $'[\x80-\xff]' "$work/output"; then fail "bytes above ASCII written"; fi
# Frames in the terminal's line-drawing set, switched on and off as its terminfo entry
# says, with its characters for the corners and lines ("l", "q" ...).
smacs=$(tput -T tmux-256color smacs)
rmacs=$(tput -T tmux-256color rmacs)
[[ -n $smacs && -n $rmacs ]] || fail "tmux-256color has no line-drawing set"
LC_ALL=C grep -q -a "$smacs[lkjmtuvwnx]*qqq" "$work/output" || fail "no frame in the line-drawing set"
LC_ALL=C grep -q -a "$rmacs" "$work/output" || fail "the line-drawing set never switched off"
quit_pkeeper
unset -f fail_details

echo "== keys typed while the screen is too small are not acted on"
start_pkeeper
wait_for "You will select a preset file"
tm resize-window -t pk -x 40 -y 10
wait_for "Please enlarge"
# "3" would open the MIDI Options; unseen, it must not.
tm send-keys -t pk 3
tm resize-window -t pk -x 80 -y 25
# tmux may show the old lines again before the program has redrawn; the notice going
# says the program has seen the new size.
wait_until "the size notice never went" notice_gone
wait_for "You will select a preset file"
tm send-keys -t pk Escape
wait_for "Are you sure? (Y/N)"
pane_shows "Set Midi Mode" && fail "a key typed under the size notice opened the MIDI Options"
tm send-keys -t pk y
check_restored 0
echo "PASS"
