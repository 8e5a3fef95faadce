#!/usr/bin/env bash
# Installs every Debian 12 package Quellmark needs to build, run and test.
# Idempotent: when everything is present it prints nothing and touches nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev libdeflate-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libudev-dev udev libx11-dev libxi-dev libxtst-dev libglib2.0-dev libglib2.0-bin gsettings-desktop-schemas
  libfuse3-dev fuse3
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils
  qt6-wayland weston
  dpkg-dev fakeroot desktop-file-utils appstream
  fonts-liberation fonts-wqy-zenhei
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
