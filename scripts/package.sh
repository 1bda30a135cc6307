#!/usr/bin/env bash
# Builds the .deb from a Release build of just the program and its assets,
# checks its dependencies, unpacks it into a clean folder standing in for the
# root, validates the .desktop file and the AppStream metainfo there, and runs
# the installed program headless (and offscreen in its window mode) from
# outside the build, so that it must find its assets from its own prefix;
# lintian checks the .deb, and a first start under Xvfb prints nothing.
# Also checks `cmake --install` into a clean prefix. Usage: scripts/package.sh
# (YF_PACKAGE_FROM=DIR: package the Release build in DIR instead of making one)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${YF_PACKAGE_BUILD:-build-package}
JOBS=${YF_JOBS:-$(nproc)}
APP_ID=net.yarrowfell.Yarrowfell

# YF_PACKAGE_FROM names a Release build made already (CI's build-release):
# the package is made from it as it stands, so the program is built once.
# Otherwise only what the package holds is built (cpack then installs it
# without building everything else first).
if [ -n "${YF_PACKAGE_FROM:-}" ] &&
  grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$YF_PACKAGE_FROM/CMakeCache.txt" 2>/dev/null; then
  BUILD=$YF_PACKAGE_FROM
  echo "package: from the Release build in $BUILD"
else
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DYF_BUILD_TESTS=OFF \
        -DYF_BUILD_BENCH=OFF -DYF_WITH_JNI=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
fi
cmake --build "$BUILD" -j "$JOBS" --target yarrowfell assets manpage
rm -f "$BUILD"/yarrowfell_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb=$(ls "$BUILD"/yarrowfell_*.deb)
echo "package: $deb"

fail() { echo "package check: $*" >&2; exit 1; }

# The libraries the program links become its dependencies.
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
# Every dependency can be met from the archive (a simulated install).
if [ "$(id -u)" -eq 0 ]; then
  apt-get install -s -q "$(realpath "$deb")" >/dev/null || fail "its dependencies can not be installed"
fi

# Debian's own package checks: any error fails, warnings are listed (the
# README says which are kept and why).
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian found errors in $deb"

root=$(mktemp -d)
prefix=$(mktemp -d)
trap 'rm -rf "$root" "$prefix"' EXIT
dpkg-deb -x "$deb" "$root"

check_tree() {  # $1: the prefix the game was installed under
  local p=$1
  for f in games/yarrowfell share/applications/$APP_ID.desktop \
           share/metainfo/$APP_ID.metainfo.xml share/man/man6/yarrowfell.6.gz \
           share/games/yarrowfell/img/deco_title_eng.png share/games/yarrowfell/fonts/RE120v.ttf \
           share/games/yarrowfell/snd_ogg/cursor_katai2.ogg share/games/yarrowfell/icon/yarrowfell_64.png \
           share/doc/yarrowfell/copyright share/doc/yarrowfell/changelog.gz share/drirc.d/50-yarrowfell.conf; do
    [ -e "$p/$f" ] || fail "$p/$f is missing"
  done
  head -1 "$p/share/doc/yarrowfell/copyright" |
    grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "the copyright file is not in Debian's machine-readable format"
  grep -qx "StartupWMClass=yarrowfell" "$p/share/applications/$APP_ID.desktop" ||
    fail "the menu entry does not name the window's class"
  for size in 16 22 24 32 48 64 128 256 512; do
    [ -e "$p/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png" ] || fail "no ${size} px icon"
  done
  desktop-file-validate "$p/share/applications/$APP_ID.desktop"
  appstreamcli validate --no-net --pedantic "$p/share/metainfo/$APP_ID.metainfo.xml"
  zcat "$p/share/man/man6/yarrowfell.6.gz" | grep -q "CONTROLS" || fail "the manual page is empty"
  # Run from elsewhere, with nothing pointing at the build.
  (cd / && env -u YF_ASSET_DIR "$p/games/yarrowfell" --version)
  # --verbose: every log line on stderr, where a missing file would show;
  # the log file goes to the scratch folder, not the user's.
  export XDG_STATE_HOME="$p/state"
  out=$(cd / && env -u YF_ASSET_DIR XDG_CONFIG_HOME="$p/config" "$p/games/yarrowfell" --headless \
        --verbose --frames 180 2>&1)
  grep -q "^scene: " <<<"$out" || fail "the installed program did not run: $out"
  # A missing file shows as a warning or an error (the window's icon: "W No
  # window icon"), or in words.
  if grep -qi "^[WE] \|missing\|can not read\|not found\|no such file" <<<"$out"; then
    fail "the installed program misses files: $out"
  fi
  out=$(cd / && env -u YF_ASSET_DIR -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
        XDG_CONFIG_HOME="$p/config" "$p/games/yarrowfell" --verbose --frames 120 \
        --save "$p/save.db" --screenshot "$p/shot.png" 2>&1)
  [ -s "$p/shot.png" ] || fail "the installed window did not draw: $out"
  if grep -qi "^[WE] \|can not\|not found\|no such file" <<<"$out"; then
    fail "the installed window misses files: $out"
  fi
  # A player's first start on a display, closed as a session closes it: not a
  # line on stdout or stderr. Mesa reads the package's drirc.d entry from
  # /usr/share only, so here it comes from the home's .drirc.
  if command -v xvfb-run >/dev/null; then
    local home=$p/home rc=0
    mkdir -p "$home"
    cp "$p/share/drirc.d/50-yarrowfell.conf" "$home/.drirc"
    (cd / && env -u YF_ASSET_DIR -u mesa_glthread -u YARROWFELL_SAVE HOME="$home" \
       XDG_STATE_HOME="$home/state" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
       SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" \
       timeout --preserve-status -s TERM 6 "$p/games/yarrowfell" >"$home/out" 2>"$home/err") || rc=$?
    [ "$rc" -eq 0 ] || fail "the first start on a display ended with $rc: $(cat "$home/err")"
    [ ! -s "$home/out" ] && [ ! -s "$home/err" ] ||
      fail "the first start printed: $(cat "$home/out" "$home/err")"
    [ -s "$home/data/yarrowfell/save.db" ] || fail "the first start kept no save"
  fi
}

check_tree "$root/usr"
echo "package: unpacked, validated and run"
cmake --install "$BUILD" --prefix "$prefix" >/dev/null
check_tree "$prefix"
echo "package: cmake --install into a clean prefix validated and run"
