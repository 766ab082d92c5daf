#!/usr/bin/env bash
# Installs every Debian 12 package Plinthar needs to build, run and test.
# This is the project's only list of dependencies. It is a quick no-op when
# everything is already installed.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache git
  # engine libraries
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libepoxy-dev nlohmann-json3-dev libcurl4-openssl-dev
  # off-screen rendering without a GPU (EGL + Mesa's llvmpipe)
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libgbm1
  # assets: SVG rasteriser and the game's font
  librsvg2-bin fonts-dejavu-core
  # the campaign level previews (tools/make_level_previews.sh)
  imagemagick
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "install-deps: these Debian packages are missing and installing them needs root:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    echo "Run this script as root (or install sudo), then try again." >&2
    exit 1
  fi
else
  SUDO=
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
