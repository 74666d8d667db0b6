#!/usr/bin/env bash
# Installs into a temporary prefix and checks the layout a desktop expects; then builds the .deb
# and checks that it names everything the game needs at run time.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*"; exit 1; }
touch "$work/before"
cmake --install "$ZEN_BUILD_DIR" --prefix "$prefix" >/dev/null
# Installing writes into the installed tree only; the build tree gets CMake's own manifest.
written=$(find "$ZEN_BUILD_DIR" -maxdepth 1 -type f -newer "$work/before" ! -name install_manifest.txt)
[ -z "$written" ] || fail "installing wrote into the build tree: $written"
grep -qx "$prefix/share/applications/zennovar.desktop" "$ZEN_BUILD_DIR/install_manifest.txt" \
  || fail "the desktop entry is not in the install manifest"
[ -x "$prefix/bin/zennovar" ] || fail "no program in bin/"
for f in zennovar.dat zennova1.dat zennova2.dat; do
  cmp -s "$prefix/share/zennovar/$f" "$ZEN_SOURCE_DIR/data/$f" || fail "share/zennovar/$f"
done
desktop="$prefix/share/applications/zennovar.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Categories=Game;ArcadeGame;' "$desktop" || fail "categories"
grep -qx 'Exec=zennovar' "$desktop" || fail "Exec"
# Its working directory is where the sound files are installed.
path=$(sed -n 's/^Path=//p' "$desktop")
[ "$path" = "$prefix/share/zennovar" ] || fail "Path=$path"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
for size in 48 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/zennovar.png"
  [ -f "$icon" ] || fail "icon $size"
  python3 - "$icon" "$size" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
w, h = struct.unpack(">II", data[16:24])
assert (w, h) == (int(sys.argv[2]),) * 2, (w, h)
PY
done

# The package.
(cd "$work" && cpack --config "$ZEN_BUILD_DIR/CPackConfig.cmake" -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for need in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libfluidsynth3 \
            libfontconfig1 timgm6mb-soundfont fonts-liberation2; do
  grep -q "$need" <<<"$depends" || fail "the package does not depend on $need"
done
contents=$(dpkg-deb -c "$deb")
mkdir "$work/unpacked" && dpkg-deb -x "$deb" "$work/unpacked"
grep -qx 'Path=/usr/share/zennovar' "$work/unpacked/usr/share/applications/zennovar.desktop" \
  || fail "the packaged desktop entry does not start the game in /usr/share/zennovar"
for path in ./usr/bin/zennovar ./usr/share/applications/zennovar.desktop \
            ./usr/share/zennovar/zennovar.dat ./usr/share/icons/hicolor/256x256/apps/zennovar.png; do
  grep -qF "$path" <<<"$contents" || fail "the package lacks $path"
done
echo "1 passed, 0 failed"
