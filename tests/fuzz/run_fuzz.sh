#!/bin/sh
# Builds the readers' fuzz target with clang's libFuzzer and runs it for a
# bounded time on the seed files. Usage: run_fuzz.sh SOURCE_DIR WORK_DIR SECONDS
set -eu
src=$1
work=$2
seconds=$3
mkdir -p "$work/corpus"
cp "$src"/tests/data/*.dat "$src"/tests/data/import/* "$src"/tests/fuzz/corpus/* "$work/corpus/" 2>/dev/null || true
for f in "$src"/tests/scenario/golden/*/*; do cp "$f" "$work/corpus/golden-$(basename "$(dirname "$f")")-$(basename "$f")"; done
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src/src" -I"$src/tests" \
  "$src/tests/fuzz/fuzz_readers.cpp" "$src/tests/fuzz/roundtrip.cpp" \
  "$src"/src/core/*.cpp \
  "$src"/src/budget/budgetfile.cpp "$src"/src/reconcile/outfile.cpp \
  "$src"/src/platform/drives.cpp "$src"/src/platform/diskstore.cpp \
  "$src"/src/import/statement.cpp "$src"/src/import/ofxreader.cpp \
  "$src"/src/import/qifreader.cpp "$src"/src/import/csvreader.cpp "$src"/src/import/csvsplit.cpp \
  -lcsv \
  -o "$work/fuzz_readers"
cd "$work"
./fuzz_readers -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 corpus
