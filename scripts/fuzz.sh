#!/usr/bin/env bash
# fuzz.sh [seconds]: builds the libFuzzer targets with clang into build-fuzz/ and runs
# them one after the other, the time (default 60 s) split evenly among them:
#   pk_fuzz_bank      bank reader and preset codec, seeded with the whole real banks in
#                     tests/data/proteus
#   pk_fuzz_settings  settings parser and reader, seeded from fuzz/seeds/settings
#   pk_fuzz_keys      key decoder, seeded from fuzz/seeds/keys
#   pk_fuzz_settings_writer  settings writer: the form's values read back, the other lines
#                     kept in order; seeded from fuzz/seeds/writer (the first eight lines
#                     are the values, the rest the old file)
#   pk_fuzz_channels  channel settings file parser and loader, seeded from
#                     fuzz/seeds/channels with fuzz/channels.dict
#   pk_fuzz_cli       bank checker, checksum repair and the list/check/diff sub-commands
#                     (diff compares the input's two halves), seeded from fuzz/seeds/cli
# A crash leaves its input in build-fuzz/ (named after the target) and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds == 0)); then
  echo "usage: $0 [seconds]" >&2
  exit 2
fi
targets=(bank settings keys settings_writer channels cli)
each=$((seconds / ${#targets[@]}))
((each >= 1)) || each=1
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]/#/pk_fuzz_}"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# fuzz TARGET MAX_LEN SEEDS [OPTIONS...]: new inputs go into build-fuzz/corpus/TARGET; the
# seeds are only read.
fuzz() {
  local target=$1 maxLen=$2 seeds=$3
  shift 3
  echo "== pk_fuzz_$target for ${each} s"
  mkdir -p "build-fuzz/corpus/$target"
  "build-fuzz/fuzz/pk_fuzz_$target" -max_total_time="$each" -max_len="$maxLen" \
    -artifact_prefix="build-fuzz/$target-" "$@" "build-fuzz/corpus/$target" "$seeds"
}
# Twice the largest real bank (67 840 bytes), so that whole banks and longer ones are fed.
fuzz bank 135680 tests/data/proteus
fuzz settings 4096 fuzz/seeds/settings -dict=fuzz/settings.dict
fuzz keys 1024 fuzz/seeds/keys -dict=fuzz/keys.dict
fuzz settings_writer 4096 fuzz/seeds/writer -dict=fuzz/settings.dict
fuzz channels 4096 fuzz/seeds/channels -dict=fuzz/channels.dict
# Two whole dumps per half, so that diff compares real pairs.
fuzz cli 1060 fuzz/seeds/cli
