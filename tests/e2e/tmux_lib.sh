# tmux_lib.sh: sourced by the tmux end-to-end scripts, after `set -euo pipefail`, with
# the program's path as $1. It gives every script the same harness: a fresh tmux server
# for each run of the program, an 80x25 pane, waits for what must appear (never for a
# fixed time), and the checks that the terminal was given back.
#
#   start_pkeeper [TERM] [DIR] [ARGS...]   runs the program in DIR (default $work), in the
#                                          locale $pk_locale (default C.UTF-8)
#   start_in_job_shell [ARGS...]           runs the program in $work from a script that
#                                          an interactive shell (with job control) runs:
#                                          Ctrl-Z stops both, "fg" brings them back, and
#                                          the script ends with "AFTER-PKEEPER status"
#   wait_for TEXT                          up to 10 s for the pane to show TEXT
#   wait_gone TEXT                         up to 10 s for TEXT to leave the pane
#   wait_until WHAT COMMAND...             up to 10 s for COMMAND to succeed
#   stopped_process PID                    true while PID is stopped (Ctrl-Z)
#   check_restored STATUS                  the program ended with STATUS, terminal back
#   quit_pkeeper                           Esc, y at the Quit question, check_restored 0
#   open_bank [N]                          from the main menu, the bank N places down the
#                                          bank list (default 0), up to its preset list
#   save_preset_and_bank [NAME [SHOWN]]    from the preset page of a changed preset: Esc,
#                                          y, Esc, and the bank saved (under NAME if given;
#                                          SHOWN: a text the Save window must show first)
#
# $work is a scratch directory removed at the end; XDG_CONFIG_HOME is $work/config, so
# the program's settings are its own. $pid is the program's process id after a start;
# $work/output records what the program wrote to the terminal.
#
# PK_E2E_STALL=SECONDS stops the program (SIGSTOP) while each key arrives and for that
# long after, the script going on at once: a program slow to answer on a busy machine.
# A script that passes so waits for what it checks rather than for a fixed time.
pkeeper=$(realpath "$1")
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

work=$(mktemp -d)
runs=0
socket="pk-e2e-$$-$runs"
resume_job=""
tm() {
  if [[ ${1:-} == send-keys && -n ${PK_E2E_STALL:-} && -n ${pid:-} ]] &&
    kill -0 "$pid" 2>/dev/null; then
    # One stall at a time, so that keys sent apart still reach the program apart.
    [[ -z $resume_job ]] || wait "$resume_job" || true
  fi
  # A program the shell has stopped (Ctrl-Z) is left so: a SIGCONT of ours would
  # resume it behind the shell's back. Ctrl-Z itself goes through unstalled: a stop of
  # ours would pass for the program's own.
  if [[ ${1:-} == send-keys && -n ${PK_E2E_STALL:-} && -n ${pid:-} && " $* " != *" C-z "* ]] &&
    kill -0 "$pid" 2>/dev/null && [[ $(ps -o stat= -p "$pid" 2>/dev/null) != T* ]]; then
    kill -STOP "$pid" 2>/dev/null || true
    tmux -L "$socket" "$@"
    (
      sleep "$PK_E2E_STALL"
      kill -CONT "$pid" 2>/dev/null || true
    ) &
    resume_job=$!
    return 0
  fi
  tmux -L "$socket" "$@"
}
cleanup() {
  [[ -z $resume_job ]] || wait "$resume_job" || true
  tm kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A script may print more on failure by defining fail_details.
fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  tm capture-pane -p -t pk 2>/dev/null || true
  if declare -F fail_details >/dev/null; then fail_details || true; fi
  exit 1
}

wait_until() {
  local what=$1
  shift
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.05
  done
  fail "$what"
}

# The process (a job-control stop: state T).
stopped_process() { [[ $(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) == T ]]; }
pane_shows() { tm capture-pane -p -t pk 2>/dev/null | grep -qF -- "$1"; }
wait_for() { wait_until "the pane never showed \"$1\"" pane_shows "$1"; }
pane_lacks() { ! pane_shows "$1"; }
wait_gone() { wait_until "the pane still shows \"$1\"" pane_lacks "$1"; }

# The program runs from a shell that notes the tty modes before and after it, its
# process id and its exit status. The shell ignores Ctrl-C (the program still gets the
# default action), so that it outlives the program.
mkdir -p "$work/config"
cat >"$work/run.sh" <<EOF
trap 'true' INT
cd "\$1"
shift
export XDG_CONFIG_HOME="$work/config"
# The pane's output is being recorded once "go" exists.
for _ in \$(seq 200); do [[ -e "$work/go" ]] && break; sleep 0.05; done
stty -g >"$work/modes.before"
echo BEFORE-MARKER
bash -c 'echo \$\$ >"$work/pid"; exec "\$0" "\$@"' "$pkeeper" "\$@"
echo "EXIT=\$?"
stty -g >"$work/modes.after"
sleep 600
EOF

start_pkeeper() {
  local term=${1:-tmux-256color} dir=${2:-$work}
  shift $(($# < 2 ? $# : 2))
  rm -f "$work"/modes.* "$work/pid" "$work/go" "$work/output"
  # A fresh server for every run: a new server on the socket of one still shutting down
  # fails with "server exited unexpectedly".
  tm kill-server 2>/dev/null || true
  runs=$((runs + 1))
  socket="pk-e2e-$$-$runs"
  local args=""
  for arg in "$@"; do args+=" $(printf '%q' "$arg")"; done
  tm -u -f /dev/null new-session -d -s pk -x 80 -y 25 \
    "env TERM=$term LC_ALL=${pk_locale:-C.UTF-8} bash $work/run.sh $(printf '%q' "$dir")$args"
  tm pipe-pane -o -t pk "cat >>'$work/output'"
  touch "$work/go"
  wait_for "Patchkeeper"
  wait_until "no process id" test -s "$work/pid"
  pid=$(cat "$work/pid")
}

start_in_job_shell() {
  local args=""
  for arg in "$@"; do args+=" $(printf '%q' "$arg")"; done
  cat >"$work/script.sh" <<SCRIPT
#!/bin/sh
cd "$work"
export XDG_CONFIG_HOME="$work/config"
sh -c 'echo \$\$ >"$work/pid"; exec "\$0" "\$@"' "$pkeeper"$args
echo "AFTER-PKEEPER \$?"
SCRIPT
  chmod +x "$work/script.sh"
  rm -f "$work/pid"
  tm kill-server 2>/dev/null || true
  runs=$((runs + 1))
  socket="pk-e2e-$$-$runs"
  tm -u -f /dev/null new-session -d -s pk -x 80 -y 25 \
    "env TERM=tmux-256color LC_ALL=C.UTF-8 PS1='prompt\$ ' bash --norc --noprofile -i"
  wait_for 'prompt$'
  tm send-keys -t pk -l "$work/script.sh"
  tm send-keys -t pk Enter
  wait_for "Patchkeeper"
  wait_until "no process id" test -s "$work/pid"
  pid=$(cat "$work/pid")
}

# The program must be gone, the alternate screen left, the cursor shown and the tty
# modes as they were.
check_restored() {
  local status=$1
  wait_for "EXIT="
  pane_shows "EXIT=$status" || fail "exit status is not $status"
  [[ $(tm display -p -t pk '#{alternate_on}') == 0 ]] || fail "the alternate screen was not left"
  [[ $(tm display -p -t pk '#{cursor_flag}') == 1 ]] || fail "the cursor is still hidden"
  pane_shows BEFORE-MARKER || fail "the shell's screen is not back"
  wait_until "no tty modes after the end" test -s "$work/modes.after"
  cmp -s "$work/modes.before" "$work/modes.after" || fail "the tty modes were not restored"
}

quit_pkeeper() {
  tm send-keys -t pk Escape
  wait_for "Are you sure? (Y/N)"
  tm send-keys -t pk y
  check_restored 0
  tm kill-server
}

open_bank() {
  tm send-keys -t pk Enter
  wait_for "PBK Files"
  for _ in $(seq "${1:-0}"); do tm send-keys -t pk Down; done
  tm send-keys -t pk Enter
  wait_for "Available Presets"
}

save_preset_and_bank() {
  tm send-keys -t pk Escape
  wait_for "*** Save Changes ***"
  tm send-keys -t pk y
  wait_for "Available Presets"
  tm send-keys -t pk Escape
  wait_for "Save File As"
  if [[ -n ${2:-} ]]; then wait_for "$2"; fi
  if [[ -n ${1:-} ]]; then tm send-keys -t pk -l "$1"; fi
  tm send-keys -t pk Enter
  # The window goes once the bank is written; the menu's text shows behind it before.
  wait_gone "Save File As"
  wait_for "You will select a preset file"
}
