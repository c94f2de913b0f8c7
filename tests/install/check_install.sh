#!/bin/sh
# What `cmake --install` puts in place, checked in a scratch prefix: the
# program, its menu entry, icons, metainfo and sample file; the menu entry
# and the metainfo pass the freedesktop and AppStream validators (when
# installed); and the installed program, started by its menu entry's command
# from / with a fresh home folder, makes its data folder ~/Pursewell with the
# sample in it and keeps running.
# Usage: check_install.sh BUILD_DIR
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.pursewell.Pursewell
fail=0
for f in bin/pursewell share/pursewell/test.dat share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f"; fail=1; }
done
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || { echo "not installed: $png"; fail=1; continue; }
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || { echo "$png is $dims"; fail=1; }
done
[ -x "$prefix/bin/pursewell" ] || { echo "bin/pursewell is not executable"; fail=1; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail=1
else
  echo "desktop-file-validate not installed (desktop-file-utils): menu entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
    { appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"; fail=1; }
else
  echo "appstreamcli not installed (appstream): metainfo not validated"
fi

# The menu entry's command, run the way a menu runs it: from /, with the
# installed program first on the path.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
case "$exec_line" in
  "pursewell --desktop") ;;
  *) echo "unexpected Exec line: $exec_line"; fail=1 ;;
esac
home=$scratch/home
mkdir -p "$home"
(cd / && HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config PATH="$prefix/bin:$PATH" \
   QT_QPA_PLATFORM=offscreen exec $exec_line >"$scratch/out" 2>&1) &
pid=$!
tries=0
while [ ! -f "$home/Pursewell/test.dat" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
sleep 1
if kill -0 $pid 2>/dev/null; then
  kill $pid
  wait $pid 2>/dev/null || true
else
  echo "the program ended on its own:"; cat "$scratch/out"; fail=1
fi
cmp -s "$home/Pursewell/test.dat" "$prefix/share/pursewell/test.dat" ||
  { echo "no sample in the data folder ~/Pursewell"; fail=1; }
exit $fail
