#!/bin/sh
# Installs what is missing (Debian), builds everything and runs every test.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
pw_install_missing $PW_BUILD_PACKAGES $PW_TEST_PACKAGES
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build/test --output-on-failure -j"$(nproc)"
