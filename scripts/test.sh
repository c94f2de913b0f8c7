#!/bin/sh
# Installs what is missing (Debian), builds everything and runs every test:
# the whole build with warnings as errors, then the tests that need no Qt
# once more in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
pw_install_missing $PW_BUILD_PACKAGES $PW_TEST_PACKAGES
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_WERROR=ON
cmake --build build/test -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build/test --output-on-failure -j"$(nproc)"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DPW_BUILD_GUI=OFF -DPW_BUILD_BENCHMARKS=OFF \
  -DPW_SANITIZE=ON -DPW_WERROR=ON
cmake --build build/asan -j"$(nproc)"
# The fuzz target builds its own sanitized program; it has run above.
ctest --test-dir build/asan --output-on-failure -j"$(nproc)" -E '^fuzz_readers$'
