#!/usr/bin/env bash
# Builds the RTF reader's libFuzzer target with clang (fuzzer, address and undefined-behaviour
# sanitizers) and runs it for the given seconds (60 by default). The inputs it finds that add
# coverage are merged into fuzz/corpus/rtf, which also seeds every run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz-rtf
mkdir -p "$out/corpus" fuzz/corpus/rtf

qt="Qt6Gui Qt6Svg libwmf"
if [ ! -x "$out/rtf_reader_fuzzer" ] || [ -n "$(find platform/rtf fuzz -newer "$out/rtf_reader_fuzzer" -name '*.[ch]*' -print -quit)" ]; then
  clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I. $(pkg-config --cflags $qt) fuzz/rtf_reader_fuzzer.cpp platform/rtf/*.cpp \
    $(pkg-config --libs $qt) -o "$out/rtf_reader_fuzzer"
fi

export QT_QPA_PLATFORM=offscreen
"$out/rtf_reader_fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -dict=fuzz/rtf.dict -print_final_stats=1 "$out/corpus" fuzz/corpus/rtf
"$out/rtf_reader_fuzzer" -merge=1 -max_len=8192 fuzz/corpus/rtf "$out/corpus" 2>&1 | tail -n 2
