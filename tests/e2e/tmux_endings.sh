#!/usr/bin/env bash
# tmux_endings.sh PKEEPER: runs the real program in a tmux pane with its MIDI output in a
# capture file and plays the F1 test phrase. Every way of ending it in the middle of the
# phrase (SIGTERM, Ctrl-C, the terminal going away) leaves no note sounding, and so does
# Ctrl-Z for the whole suspension, the phrase going on after it; keys typed
# during the phrase (Esc, then y) are read as typed; a resize during the phrase redraws
# the screen at once.
#
# Nothing here relies on timing for correctness: the script waits for events (the
# capture file, the pane, the process) and, where the phrase may have ended before a
# check could mean anything on a busy machine, notices that and tries again.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

capture=$work/capture.syx
fail_details() {
  echo "--- capture:"
  od -An -tx1 "$capture" 2>/dev/null | tail -5
}

# "ONS SOUNDING": the note-ons in the capture and the notes still sounding at its end
# (running status and SysEx understood; a note-on with velocity 0 is a note-off).
notes() {
  od -An -v -tu1 "$capture" | awk '
    { for (i = 1; i <= NF; i++) {
        b = $i + 0
        if (b >= 248) continue
        if (b >= 128) { sysex = (b == 240); status = (b < 240) ? b : 0; n = 0; continue }
        if (sysex || status == 0) continue
        data[n++] = b
        kind = int(status / 16)
        if (n < ((kind == 12 || kind == 13) ? 1 : 2)) continue
        n = 0
        key = (status % 16) "," data[0]
        if (kind == 9 && data[1] > 0) { sounding[key] = 1; ons++ }
        else if (kind == 9 || kind == 8) delete sounding[key]
    } }
    END { c = 0; for (k in sounding) c++; print ons + 0, c }'
}
# The test phrase has 24 note-ons; it has ended when all of them came and nothing sounds.
phrase_playing() {
  local ons sounding
  read -r ons sounding < <(notes)
  ((ons > 0 && (ons < 24 || sounding > 0)))
}
phrase_started() { [[ -s $capture ]] && read -r ons _ < <(notes) && ((ons > 0)); }

start() {
  rm -f "$capture"
  start_pkeeper tmux-256color "$work" --midi-out "file:$capture"
}

# F1 in the main menu: the built-in preset, then the phrase.
play_phrase() {
  tm send-keys -t pk F1
  wait_until "the test phrase never started" phrase_started
}

# Every note that the phrase turned on is off at the end of the capture.
check_silent() {
  local ons sounding
  read -r ons sounding < <(notes)
  ((sounding == 0)) || fail "$sounding notes left sounding after $ons note-ons"
}

# Tries a check that means something only while the phrase plays: the function returns
# 2 when the phrase ended too soon to tell.
with_retries() {
  local status
  for _ in 1 2 3; do
    status=0
    "$@" || status=$?
    ((status == 2)) || return "$status"
    echo "  (the phrase ended before the check; again)"
    tm kill-server 2>/dev/null || true
  done
  fail "$*: the phrase always ended before the check could tell"
}

ended_by() {
  local how=$1 status=$2
  start
  play_phrase
  phrase_playing || return 2
  case $how in
    SIGTERM) kill -TERM "$pid" ;;
    Ctrl-C) tm send-keys -t pk C-c ;;
  esac
  check_restored "$status"
  check_silent
  read -r ons _ < <(notes)
  ((ons < 24)) || return 2
  tm kill-server
}

terminal_gone() {
  start
  play_phrase
  phrase_playing || return 2
  tm kill-server
  wait_until "the program outlived its terminal" test ! -e "/proc/$pid"
  check_silent
  read -r ons _ < <(notes)
  ((ons < 24)) || return 2
}

more_ons_than() {
  local ons
  read -r ons _ < <(notes)
  ((ons > $1))
}

# Ctrl-Z: every note off before the program stops, nothing sent while it is stopped,
# and the rest of the phrase after "fg".
suspended_during_phrase() {
  rm -f "$capture"
  start_in_job_shell --midi-out "file:$capture"
  wait_for "You will select a preset file"
  play_phrase
  phrase_playing || return 2
  tm send-keys -t pk C-z
  wait_until "the program never stopped" stopped_process "$pid"
  local ons
  read -r ons _ < <(notes)
  ((ons < 24)) || return 2
  check_silent
  [[ $(tm display -p -t pk '#{alternate_on}') == 0 ]] || fail "the screen was not given back"
  tm send-keys -t pk -l "fg"
  tm send-keys -t pk Enter
  wait_until "the phrase did not go on" more_ons_than "$ons"
  wait_until "the phrase did not end" eval '! phrase_playing'
  [[ $(tm display -p -t pk '#{alternate_on}') == 1 ]] || fail "the screen did not come back"
  tm send-keys -t pk Escape
  wait_for "Are you sure? (Y/N)"
  tm send-keys -t pk y
  wait_for "AFTER-PKEEPER 0"
  check_silent
  tm kill-server
}

# Esc, then y a moment later: the Quit question, answered. Typed during the phrase, they
# are still two keys when the menu reads them after it (not Alt-y).
keys_during_phrase() {
  start
  play_phrase
  tm send-keys -t pk Escape
  sleep 0.3  # keeps the keys apart (more than the 25 ms of an Alt key); not a wait
  tm send-keys -t pk y
  phrase_playing || return 2
  check_restored 0
  check_silent
  tm kill-server
}

# A resize during the phrase: the whole screen is back while the phrase still plays.
same_screen() { [[ $(tm capture-pane -p -t pk | head -24) == "$1" ]]; }
resize_during_phrase() {
  start
  local before ons
  before=$(tm capture-pane -p -t pk | head -24)
  play_phrase
  # Shrinking cuts the pane's copy of the screen; growing back leaves it half blank
  # until the program draws it again.
  tm resize-window -t pk -x 40 -y 10
  tm resize-window -t pk -x 80 -y 25
  # Half the phrase (some 2 s) still to come: time enough to draw on any machine.
  read -r ons _ < <(notes)
  ((ons <= 12)) || return 2
  while phrase_playing; do
    if same_screen "$before"; then
      tm kill-server
      return 0
    fi
    sleep 0.02
  done
  fail "the screen was not drawn again while the phrase played"
}

echo "== SIGTERM during the phrase"
with_retries ended_by SIGTERM 143
echo "== Ctrl-C during the phrase"
with_retries ended_by Ctrl-C 130
echo "== the terminal goes away during the phrase"
with_retries terminal_gone
echo "== Ctrl-Z during the phrase"
with_retries suspended_during_phrase
echo "== Esc, y typed during the phrase"
with_retries keys_during_phrase
echo "== resize during the phrase"
with_retries resize_during_phrase
echo "PASS"
