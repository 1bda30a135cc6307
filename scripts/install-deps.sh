#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, and
# nothing when they are all there already.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libsqlite3-dev libpng-dev libvorbis-dev libogg-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-dotgothic16 fonts-vlgothic libfreetype-dev libharfbuzz-dev
  libstb-dev
  openjdk-17-jdk-headless
  clang libclang-rt-14-dev
  clang-format-14
  libcpp-httplib-dev libmicrohttpd-dev libhiredis-dev libssl-dev redis-server redis-sentinel
  xvfb xauth libgl1-mesa-dri
  dpkg-dev desktop-file-utils appstream lintian openbox xdotool x11-utils
)

# The ARM64 replay check (scripts/cross-replay.sh): the cross compiler,
# qemu-user and the arm64 libraries the program links. Installed apart, after
# the arm64 architecture is added and the package lists read again, so that
# trouble there never keeps the native packages out.
CROSS_PACKAGES=(g++-aarch64-linux-gnu qemu-user libsqlite3-dev:arm64 libfreetype-dev:arm64
  libharfbuzz-dev:arm64)

missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$p"
    fi
  done
}
mapfile -t missing < <(missing_of "${PACKAGES[@]}")
mapfile -t cross_missing < <(missing_of "${CROSS_PACKAGES[@]}")

if [ ${#missing[@]} -eq 0 ] && [ ${#cross_missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#cross_missing[@]} -gt 0 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "Adding the arm64 architecture for the ARM64 replay check"
  $SUDO dpkg --add-architecture arm64
fi
$SUDO apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if [ ${#cross_missing[@]} -gt 0 ]; then
  echo "Installing the ARM64 cross tools: ${cross_missing[*]}"
  if ! $SUDO apt-get install -y -q --no-install-recommends "${cross_missing[@]}"; then
    echo "install-deps: the ARM64 cross tools did not install; scripts/cross-replay.sh will" \
      "fail until they do (YF_CROSS_ARM64=0 skips that check)" >&2
  fi
fi
