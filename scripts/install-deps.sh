#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, and
# nothing when they are all there already.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libsqlite3-dev libpng-dev libvorbis-dev libogg-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-dotgothic16 fonts-vlgothic libfreetype-dev
  openjdk-17-jdk-headless
  clang libclang-rt-14-dev
  clang-format-14
  libcpp-httplib-dev nlohmann-json3-dev libhiredis-dev libssl-dev redis-server
  xvfb xauth libgl1-mesa-dri
  dpkg-dev desktop-file-utils appstream openbox xdotool x11-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
