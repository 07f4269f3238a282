#!/usr/bin/env bash
# icons/render.sh: renders the program's icon into the PNG sizes kept beside it (hicolor/NxN/apps).
# Run after changing logven.svg or logven-small.svg; the build uses the committed PNGs and does not
# need this script or its tool. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v rsvg-convert >/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends librsvg2-bin >/dev/null
fi
for n in 16 24 32 48 64 128 256; do
  # The two smallest sizes come from a bolder drawing of their own: the full one turns to mud there.
  source=logven.svg
  [ "$n" -le 24 ] && source=logven-small.svg
  mkdir -p "$here/hicolor/${n}x${n}/apps"
  rsvg-convert -w "$n" -h "$n" "$here/$source" -o "$here/hicolor/${n}x${n}/apps/logven.png"
done
