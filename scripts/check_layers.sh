#!/usr/bin/env bash
# check_layers.sh: fails when a file under src/ includes a folder of its own layer or a
# higher one (its own folder excepted). Lowest layer first; folders on one line share a
# layer and may not include each other. midi sits above preset: the port lets only
# well-formed dumps through, by the dump layout.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(
  "base"
  "platform preset"
  "midi"
  "config"
  "ui"
  "sound cli"
  "editor channel"
  "app"
)
declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done

bad=0
for file in src/*/*.h src/*/*.cpp; do
  folder=$(basename "$(dirname "$file")")
  [[ -n ${rank[$folder]:-} ]] || { echo "$file: folder $folder has no layer" >&2; bad=1; continue; }
  while IFS= read -r included; do
    [[ $included == "$folder" ]] && continue
    if [[ -z ${rank[$included]:-} ]] || ((rank[$included] >= rank[$folder])); then
      echo "$file includes $included/ (layer of $folder: ${rank[$folder]}, of $included: ${rank[$included]:-none})" >&2
      bad=1
    fi
  done < <(sed -n 's|^#include "\([a-z_]*\)/.*|\1|p' "$file" | sort -u)
done
exit $bad
