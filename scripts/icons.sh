#!/bin/sh
# Draws the PNG sizes of the application icon from its SVG (needs
# rsvg-convert, Debian package librsvg2-bin). Run it after changing the SVG
# and commit the PNGs: the build then needs no SVG renderer.
set -eu
cd "$(dirname "$0")/../data/icons"
id=org.pursewell.Pursewell
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$id.svg" -o "${size}x${size}/$id.png"
done
