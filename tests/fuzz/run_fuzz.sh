#!/bin/sh
# Builds the readers' fuzz target with clang's libFuzzer and runs it for a
# bounded time on the seed files. Usage: run_fuzz.sh SOURCE_DIR WORK_DIR SECONDS
set -eu
src=$1
work=$2
seconds=$3
mkdir -p "$work/corpus"
cp "$src"/tests/data/*.dat "$work/corpus/" 2>/dev/null || true
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src/src" \
  "$src/tests/fuzz/fuzz_readers.cpp" \
  "$src"/src/core/*.cpp \
  -o "$work/fuzz_readers"
cd "$work"
./fuzz_readers -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 corpus
