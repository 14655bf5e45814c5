#!/usr/bin/env bash
# The manual page renders without a warning, reads at 80 columns, and names every
# sub-command and every option that --help names.
source "$(dirname "$0")/install_lib.sh"
command -v groff >/dev/null || { echo "groff is not installed"; exit 77; }
page=$PK_BUILD_DIR/install/pkeeper.1
program=$PK_BINARY

warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed"
[[ -z $warnings ]] || fail "groff warns: $warnings"

# As man shows it in an 80-column terminal.
groff -man -Tascii -P-cbou -rLL=78n -rLT=78n "$page" >"$scratch/page.txt" 2>&1 ||
  fail "rendering failed"
long=$(awk 'length($0) > 80' "$scratch/page.txt")
[[ -z $long ]] || fail "lines wider than 80 columns: $long"
rendered=$(tr -s ' \n' '  ' <"$scratch/page.txt")

# Every word of --help that looks like an option, and every sub-command.
options_of() { grep -oE '(^|[ [,])--?[a-z][a-z-]*' <<<"$1" | sed 's/^[ [,]//' | sort -u; }
help=$("$program" --help)
mapfile -t commands < <(sed -n 's/^  pkeeper \([a-z]*\) .*/\1/p' <<<"$help")
((${#commands[@]} >= 7)) || fail "--help lists too few sub-commands: ${commands[*]}"
for option in $(options_of "$help"); do
  [[ $rendered == *"$option"* ]] || fail "the page lacks $option"
done
for command in "${commands[@]}"; do
  [[ $rendered == *"pkeeper $command "* ]] || fail "the page lacks 'pkeeper $command'"
  for option in $(options_of "$("$program" "$command" --help)"); do
    # The section of the sub-command, up to the next one.
    section=$(awk -v c="$command" '/^   [a-z]+$/ {on = ($1 == c)} on' "$scratch/page.txt")
    [[ $section == *"$option"* ]] || fail "the page's $command lacks $option"
  done
done
for heading in SYNOPSIS OPTIONS COMMANDS KEYS "SETTINGS FILE" "MIDI PORTS" FILES \
  "EXIT STATUS" EXAMPLES; do
  grep -q "^$heading\$" "$scratch/page.txt" || fail "no section $heading"
done
finish
