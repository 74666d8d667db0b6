#!/usr/bin/env bash
# Installs into a temporary prefix and checks the layout of a game there: the launcher in
# games/, the program in libexec/zennovar/, the sound files in share/games/zennovar/, the
# desktop entry, the metainfo, the icons and the manual page; then the launcher, started from
# elsewhere, runs the program in the folder of the sound files (or in ZENNOVAR_SOUND_DIR).
set -euo pipefail
: "${ZEN_BUILD_DIR:?the build}" "${ZEN_SOURCE_DIR:?the repository}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*"; exit 1; }
touch "$work/before"
cmake --install "$ZEN_BUILD_DIR" --prefix "$prefix" >/dev/null
# Installing writes into the installed tree only; the build tree gets CMake's own manifest.
written=$(find "$ZEN_BUILD_DIR" -maxdepth 1 -type f -newer "$work/before" ! -name install_manifest.txt)
[ -z "$written" ] || fail "installing wrote into the build tree: $written"

[ -x "$prefix/games/zennovar" ] || fail "no launcher in games/"
[ -x "$prefix/libexec/zennovar/zennovar" ] || fail "no program in libexec/zennovar/"
[ ! -e "$prefix/bin" ] || fail "something is installed in bin/: $(ls "$prefix/bin")"
for f in zennovar.dat zennova1.dat zennova2.dat; do
  cmp -s "$prefix/share/games/zennovar/$f" "$ZEN_SOURCE_DIR/data/$f" || fail "share/games/zennovar/$f"
done
desktop="$prefix/share/applications/org.zennovar.Zennovar.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Exec=zennovar' "$desktop" || fail "the desktop entry does not start the launcher"
! grep -q '^Path=' "$desktop" || fail "the desktop entry sets a working directory"
[ -f "$prefix/share/metainfo/org.zennovar.Zennovar.metainfo.xml" ] || fail "no metainfo"
[ -f "$prefix/share/man/man6/zennovar.6" ] || fail "no manual page"
cmp -s "$prefix/share/icons/hicolor/scalable/apps/zennovar.svg" \
  "$ZEN_SOURCE_DIR/assets/src/icon/zennovar.svg" || fail "no scalable icon"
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

# The launcher hands its arguments to the program, which answers without a display.
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
answer=$(cd "$elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/games/zennovar" --version)
[[ $answer == "zennovar "[0-9]* ]] || fail "the launcher's --version said '$answer'"
status=0
(cd "$elsewhere" && env -u DISPLAY "$prefix/games/zennovar" --no-such-option 2>/dev/null) ||
  status=$?
((status == 2)) || fail "the launcher gave status $status for an unknown option, not 2"

# The launcher's choice of folder, with the program replaced by one that tells where it runs.
# shellcheck disable=SC2016  # expanded by the stand-in, not here
printf '#!/bin/sh\necho "$PWD $*"\n' >"$prefix/libexec/zennovar/zennovar"
sounds=$(cd "$prefix/share/games/zennovar" && pwd -P)
own="$work/own sounds" links="$work/links"
mkdir -p "$own" "$links"
ln -s "$prefix/games/zennovar" "$links/zennovar"
# how it is started | ZENNOVAR_SOUND_DIR | the folder the program must run in
cases=(
  "path|-|$sounds"
  "PATH|-|$sounds"
  "link|-|$sounds"
  "path|$own|$own"
  "PATH|$own|$own"
)
for case in "${cases[@]}"; do
  IFS='|' read -r how dir want <<<"$case"
  env_args=(-u ZENNOVAR_SOUND_DIR)
  [[ $dir == - ]] || env_args=("ZENNOVAR_SOUND_DIR=$dir")
  case $how in
    path) got=$(cd "$elsewhere" && env "${env_args[@]}" "$prefix/games/zennovar") ;;
    PATH) got=$(cd "$elsewhere" && env "${env_args[@]}" PATH="$prefix/games:$PATH" zennovar) ;;
    link) got=$(cd "$elsewhere" && env "${env_args[@]}" "$links/zennovar") ;;
  esac
  [[ $got == "$want " ]] || fail "started by $how with ZENNOVAR_SOUND_DIR=$dir: ran in '$got', not '$want'"
done
# A folder that is not there stops the launcher before the game, with the status 2 that the
# manual page gives for it.
status=0
out=$(cd "$elsewhere" && ZENNOVAR_SOUND_DIR="$work/none" "$prefix/games/zennovar" 2>&1) || status=$?
((status != 0)) || fail "the launcher started the program in a folder that does not exist: $out"
((status == 2)) || fail "the launcher gave status $status for a missing folder, not 2: $out"
echo "1 passed, 0 failed"
