#!/bin/sh
# Installs what is missing (Debian), builds the program and starts it in the
# data folder ~/Pursewell, which holds the sample file test.dat: type test in
# the Open File screen to open it.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
. scripts/packages.sh
pw_install_missing $PW_BUILD_PACKAGES
cmake -S . -B build/app -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_BUILD_TESTS=OFF -DPW_BUILD_BENCHMARKS=OFF
cmake --build build/app -j"$(nproc)" --target pursewell
data="${HOME}/Pursewell"
mkdir -p "$data"
[ -f "$data/test.dat" ] || cp "$top/data/test.dat" "$data/test.dat"
cd "$data"
exec "$top/build/app/src/main/pursewell"
