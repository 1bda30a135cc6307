# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; the
# ARM64 libraries come from the arm64 architecture (libsqlite3-dev:arm64,
# libfreetype-dev:arm64, libharfbuzz-dev:arm64: whatever the program links;
# install-deps.sh) and programs run under qemu-user. Used by scripts/cross-replay.sh; it sets only
# the compilers and where to look, never flags of its own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The cross C library lives in /usr/aarch64-linux-gnu, the multiarch
# libraries in /usr/lib/aarch64-linux-gnu: search both, never the build
# machine's own libraries, and run found programs natively.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
