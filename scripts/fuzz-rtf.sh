#!/usr/bin/env bash
# Builds the RTF reader's libFuzzer target with clang (fuzzer, address and undefined-behaviour
# sanitizers; clang is installed when missing) and runs it for the given seconds (60 by default),
# seeded by fuzz/corpus/rtf. What it finds goes to a corpus of its own outside the source tree
# (FUZZ_OUT, by default build-fuzz-rtf/ beside the build); with --save the new inputs that add
# coverage are also merged into fuzz/corpus/rtf.
# Usage: scripts/fuzz-rtf.sh [--save] [SECONDS]
set -euo pipefail
source "$(dirname "$0")/common.sh"
save=false
seconds=""
for argument; do
  case $argument in
    -h | --help) show_help ;;
    --save) save=true ;;
    -*) refuse "\"$argument\" is no option: it takes only --save" ;;
    '' | *[!0-9]*) refuse "\"$argument\" is no number of seconds: give a whole number above 0" ;;
    *)
      ((10#$argument > 0)) || refuse "\"$argument\" seconds is no time to run: give a whole number above 0"
      [ -z "$seconds" ] || refuse "it takes one number of seconds; \"$argument\" is one too many"
      seconds=$argument
      ;;
  esac
done
seconds=${seconds:-60}
cd "$(dirname "$0")/.."
out=${FUZZ_OUT:-build-fuzz-rtf}
mkdir -p "$out/corpus"

run_script scripts/install-deps.sh clang libclang-rt-dev
qt="Qt6Gui Qt6Svg libwmf"
if [ ! -x "$out/rtf_reader_fuzzer" ] || [ -n "$(find platform/rtf fuzz -newer "$out/rtf_reader_fuzzer" -name '*.[ch]*' -print -quit)" ]; then
  clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I. $(pkg-config --cflags $qt) fuzz/rtf_reader_fuzzer.cpp platform/rtf/*.cpp \
    $(pkg-config --libs $qt) -o "$out/rtf_reader_fuzzer"
fi

export QT_QPA_PLATFORM=offscreen
# The first corpus folder is the one libFuzzer writes to; the source corpus only seeds. An input
# of 8 KB needs no single allocation above what the largest drawn picture takes (2048 x 2048
# pixels, 16 MB) nor the image decoders allow (64 MB): a larger one is a finding.
"$out/rtf_reader_fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=128 \
  -dict=fuzz/rtf.dict -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" fuzz/corpus/rtf
if $save; then
  "$out/rtf_reader_fuzzer" -merge=1 -max_len=8192 fuzz/corpus/rtf "$out/corpus" 2>&1 | tail -n 2
fi
echo "corpus: $out/corpus; crashes, if any: $out/crash-*"
