# The Debian packages the project needs, and a helper that installs those
# that are missing (with sudo unless already root).
PW_BUILD_PACKAGES="cmake g++ make qt6-base-dev libgl-dev libmimalloc-dev fonts-liberation2"
PW_TEST_PACKAGES="libcsv-dev libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev poppler-utils xvfb xauth openbox xdotool wmctrl x11-utils x11-apps python3 desktop-file-utils appstream strace cups printer-driver-cups-pdf hledger ledger at-spi2-core dbus-daemon libglib2.0-bin"
# What building the Debian package needs besides the build (dpkg-shlibdeps).
PW_PACKAGE_PACKAGES="dpkg-dev"

pw_install_missing() {
  missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}
