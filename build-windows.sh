#!/usr/bin/env bash
# Builds Zennovar for 64-bit Windows on Debian, with mingw-w64, and writes into build-windows/
# (or the folder --out names):
#
#   zennovar-VERSION-setup.exe        the installer (NSIS, English and Russian): for the current
#                                     user or all users, a Start-menu shortcut, an uninstaller
#                                     in Apps & Features; /S for silent
#   zennovar-VERSION-windows-x64.zip  the same files, to unpack anywhere and play from there
#
# First the libraries, from Debian's sources (packaging/windows/libraries.sh, kept between runs),
# then the game and its tests in build-windows/game. ./build-windows.sh --test then runs the
# tests there under Wine, and the installer's own test.
#
#   ./build-windows.sh [--test] [--out DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/packaging/cross-build.sh"
cross_build_arguments "$@"
cross_build windows "$root/cmake/mingw-w64-x86_64.cmake" ZEN_WINDOWS_PREFIX

name="zennovar-$version"
stage="$out/stage/$name"
rm -rf "$out/stage"
mkdir -p "$stage/fonts" "$stage/licences"
x86_64-w64-mingw32-strip -o "$stage/zennovar.exe" "$game/zennovar.exe"
cp "$root"/data/zennovar.dat "$root"/data/zennova1.dat "$root"/data/zennova2.dat "$stage/"
cp "$root/assets/icon/zennovar.ico" "$stage/"
cp "$game"/fonts/LiberationSans-*.ttf "$stage/fonts/"
cp "$root/LICENSE" "$stage/licences/zennovar.txt"
for licence in "$out"/libraries/licences/*.txt; do
  # GoogleTest is only in the tests.
  [ "$(basename "$licence")" = googletest.txt ] || cp "$licence" "$stage/licences/"
done
cp /usr/share/doc/fonts-liberation2/copyright "$stage/licences/fonts-liberation2.txt"
# The compiler's runtimes linked into the program: mingw-w64's (winpthreads among them) and
# GCC's (libstdc++, libgcc, libssp, under the GCC runtime library exception).
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licences/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/gcc-runtime.txt"
# The player's readme as Notepad reads it everywhere: UTF-8 with its byte-order mark, CRLF.
{ printf '\357\273\277'; sed 's/$/\r/' "$root/packaging/windows/readme.txt"; } >"$stage/readme.txt"

# What the uninstaller removes: exactly the files installed.
files="$out/stage/files.nsh"
# shellcheck disable=SC2016  # $INSTDIR is NSIS's variable, written as it is into the script
(cd "$stage" && find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|') >"$files"
# The licence page's text: each paragraph one line, which the page wraps to its own width.
licence="$out/stage/licence-page.txt"
awk 'BEGIN { RS = ""; ORS = "\r\n\r\n" } { gsub(/\n/, " "); print }' "$root/LICENSE" >"$licence"
size_kb="$(du -sk "$stage" | cut -f1)"
setup="$out/$name-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" \
  -DLICENCE="$licence" -DSIZE_KB="$size_kb" -DOUTFILE="$setup" "$root/packaging/windows/zennovar.nsi"
zip_file="$out/$name-windows-x64.zip"
rm -f "$zip_file"
(cd "$out/stage" && zip -q -r -X "$zip_file" "$name")
echo "windows: $(basename "$setup") $(stat -c %s "$setup") bytes, $(basename "$zip_file") $(stat -c %s "$zip_file") bytes"

if $run_tests; then
  (cd "$game" && ctest --output-on-failure -j"$(nproc)")
  ZEN_WINDOWS_SETUP="$setup" bash "$root/tests/windows/installer.test.sh"
fi
