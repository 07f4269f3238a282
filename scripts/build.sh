#!/usr/bin/env bash
# scripts/build.sh [PRESET] [BUILD_DIR [extra cmake args...]]: configures (once) with one of the presets
# of CMakePresets.json (default "test") and builds everything. BUILD_DIR defaults to the preset's own
# folder: build/ for "release", build-PRESET/ for the others.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=test
if [ $# -gt 0 ] && [[ "$1" != */* && "$1" != -* ]] && (cd "$root" && cmake --list-presets) | grep -q "\"$1\""; then
  preset=$1
  shift
fi
default=$root/build-$preset
[ "$preset" = release ] && default=$root/build
build=${1:-$default}
shift || true
case "$build" in /*) ;; *) build=$root/$build ;; esac
"$root/scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset "$preset" -B "$build" "$@")
else
  cmake "$build" "$@" >/dev/null
fi
# Compiling takes every core for minutes: at a lower priority the desktop stays usable meanwhile.
nice -n 10 cmake --build "$build" -j "$(nproc)"
