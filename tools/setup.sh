#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages, only when
# something is missing. Downloads nothing else.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev libcairo2-dev
  libjpeg62-turbo-dev libpng-dev zlib1g-dev libfreetype-dev fonts-dejavu-core
  unicode-data
  libjpeg-turbo-progs netpbm libxml2-utils libxml2-dev jq ffmpeg
  libsdl2-dev sox
  gcc-arm-none-eabi libnewlib-arm-none-eabi libstdc++-arm-none-eabi-newlib
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
