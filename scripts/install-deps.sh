#!/usr/bin/env bash
# Installs the Debian packages that building, testing, screenshots and benchmarks need,
# only when something is missing. Safe to run again and again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n
  libgl1-mesa-dev
  libgtest-dev libgmock-dev googletest
  fonts-noto-cjk fonts-ipafont-gothic
  xvfb x11-apps imagemagick xauth
  clang libclang-rt-dev clang-format
  hyperfine time
  # The install test validates the menu entries and reads the menu tree back as a desktop would.
  desktop-file-utils python3-xdg lxmenu-data
  # The install tests kill the installer at a system call of their choice.
  strace
  # Archives searched member by member; the tests and benchmarks make theirs with the archivers.
  libarchive-dev jlha-utils unzip zip p7zip-full
)
# Peers measured by the benchmarks (bench/run.sh installs them too).
if [ "${LOGVEN_WITH_PEERS:-0}" = 1 ]; then
  packages+=(ripgrep ugrep grep)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}" >&2
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q >/dev/null
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
