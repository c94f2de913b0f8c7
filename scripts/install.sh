#!/bin/sh
# Installs what is missing (Debian), builds the program, packs it as a
# Debian package with cpack and installs that package with apt, which
# brings the libraries and fonts it declares. Pursewell is then in the
# desktop menu; started from there it keeps its data in ~/Pursewell.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
. scripts/packages.sh
pw_install_missing $PW_BUILD_PACKAGES $PW_PACKAGE_PACKAGES
cmake -S . -B build/deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPW_BUILD_TESTS=OFF -DPW_BUILD_BENCHMARKS=OFF
cmake --build build/deb -j"$(nproc)" --target pursewell
(cd build/deb && cpack)
deb=$(ls -t build/deb/pursewell_*.deb | head -n 1)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "$top/$deb"
