#!/usr/bin/env bash
# The bash completion, loaded as bash-completion loads it, completes the sub-commands,
# their options, bank files where a bank goes and the ports --list-midi names.
source "$(dirname "$0")/install_lib.sh"
helpers=/usr/share/bash-completion/bash_completion
[[ -f $helpers ]] || { echo "bash-completion is not installed"; exit 77; }
set +eu
source "$helpers"
source "$PK_BUILD_DIR/install/pkeeper"
set -eu
[[ $(complete -p pkeeper) == *"-F _pkeeper"* ]] || fail "pkeeper has no completion"

# A program that stands in for pkeeper's --list-midi, and one that never answers.
mkdir -p "$scratch/bin" "$scratch/hang" "$scratch/banks/sub"
cat >"$scratch/bin/pkeeper" <<'FAKE'
#!/bin/sh
[ "$1" = --list-midi ] || exit 2
printf 'alsa:FluidSynth:0  FluidSynth, Synth input port (128:0)\n'
printf 'jack:synth  a2j:synth\n'
printf 'Midi Through  Midi Through Port-0 (14:0)\n'
FAKE
printf '#!/bin/sh\nexec sleep 60\n' >"$scratch/hang/pkeeper"
chmod +x "$scratch/bin/pkeeper" "$scratch/hang/pkeeper"
cd "$scratch/banks"
touch A.PBK b.syx C.SyX notes.txt sub/D.PBK

# The line as typed up to the cursor, split into words as bash splits it (at blanks and
# at '=' and ':'); prints the completions sorted on one line.
complete_line() {
  local word rest
  local -a typed
  read -ra typed <<<"$1"
  COMP_WORDS=()
  for word in "${typed[@]}"; do
    rest=$word
    while [[ $rest =~ ^([^=:]*)([=:]+)(.*)$ ]]; do
      [[ -n ${BASH_REMATCH[1]} ]] && COMP_WORDS+=("${BASH_REMATCH[1]}")
      COMP_WORDS+=("${BASH_REMATCH[2]}")
      rest=${BASH_REMATCH[3]}
    done
    [[ -n $rest ]] && COMP_WORDS+=("$rest")
  done
  [[ $1 == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$1
  COMP_POINT=${#1}
  COMPREPLY=()
  set +eu
  _pkeeper pkeeper "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
  set -eu
  ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
  return 0
}

pk=$scratch/bin/pkeeper
banks="A.PBK C.SyX b.syx sub"
while IFS='|' read -r line expected; do
  [[ -z $line ]] && continue
  got=$(complete_line "${line/#pkeeper/$pk}")
  [[ $got == "$expected" ]] || fail "'$line': got '$got', want '$expected'"
done <<EOF_CASES
pkeeper l|list
pkeeper |build check convert diff dupes extract find help list put send
pkeeper --d|--dir
pkeeper --mono |
pkeeper -d |sub
pkeeper send --|--dir --gap --help --midi-out --position
pkeeper check --|--fix --help --json
pkeeper send --p|--position
pkeeper list |$banks
pkeeper list sub/|sub/D.PBK
pkeeper check A.PBK |$banks
pkeeper diff A.PBK |$banks
pkeeper extract A.PBK |
pkeeper extract A.PBK 1 -o |A.PBK C.SyX b.syx notes.txt sub
pkeeper convert -o |sub
pkeeper send --position |
pkeeper send --gap |
pkeeper send --position 3 |$banks
pkeeper send --midi-out |Midi\\ Through alsa:FluidSynth:0 jack:synth
pkeeper send --midi-out j|jack:synth
pkeeper send --midi-out jack:|synth
pkeeper send --midi-out=a|alsa:FluidSynth:0
pkeeper --midi-out=alsa:F|FluidSynth:0
EOF_CASES

# A program that does not answer costs the user a short wait, not a hung shell.
SECONDS=0
got=$(complete_line "$scratch/hang/pkeeper send --midi-out ")
[[ -z $got ]] || fail "a hung program gave '$got'"
((SECONDS < 30)) || fail "completing with a hung program took $SECONDS s"
finish
