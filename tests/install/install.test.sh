#!/usr/bin/env bash
# Tier: package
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
# how it is started | ZENNOVAR_SOUND_DIR (relative to elsewhere/) | the folder the program must
# run in
cases=(
  "path|(unset)|$sounds"
  "PATH|(unset)|$sounds"
  "link|(unset)|$sounds"
  "path||$sounds"
  "path|$own|$own"
  "PATH|$own|$own"
  "path|own sounds|$elsewhere/own sounds"
)
# Relative names that look like options of cd, or its "go back" form, are folders all the same.
for name in - -P -L -- -snd -e; do
  mkdir -p "$elsewhere/$name"
  cases+=("path|$name|$elsewhere/$name")
done
mkdir -p "$elsewhere/own sounds"
for case in "${cases[@]}"; do
  IFS='|' read -r how dir want <<<"$case"
  env_args=("ZENNOVAR_SOUND_DIR=$dir")
  [[ $dir != "(unset)" ]] || env_args=(-u ZENNOVAR_SOUND_DIR)
  case $how in
    path) got=$(cd "$elsewhere" && env "${env_args[@]}" "$prefix/games/zennovar" 2>&1) ;;
    PATH) got=$(cd "$elsewhere" && env "${env_args[@]}" PATH="$prefix/games:$PATH" zennovar 2>&1) ;;
    link) got=$(cd "$elsewhere" && env "${env_args[@]}" "$links/zennovar" 2>&1) ;;
  esac
  [[ $got == "$want " ]] || fail "started by $how with ZENNOVAR_SOUND_DIR=$dir: ran in '$got', not '$want'"
done

# A folder the launcher cannot use stops it before the game, with status 2 and one line that
# names the variable and the reason.
: >"$work/a file"
ln -s "$work/gone" "$work/dangling"
mkdir -m 000 "$work/locked"
# Root reads every folder; the unreadable one is tried as an ordinary user then.
as_user=()
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$work"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# ZENNOVAR_SOUND_DIR (relative to elsewhere/) | the reason named
refusals=(
  "$work/none|does not exist"
  "-none|does not exist"
  "$work/dangling|does not exist"
  "$work/a file|is not a folder"
  "../a file|is not a folder"
  "$work/locked|is not readable"
)
for refusal in "${refusals[@]}"; do
  IFS='|' read -r dir reason <<<"$refusal"
  runner=()
  [[ $dir == */locked ]] && runner=("${as_user[@]}")
  status=0
  out=$(cd "$elsewhere" && ZENNOVAR_SOUND_DIR="$dir" "${runner[@]}" "$prefix/games/zennovar" \
    2>"$work/stderr") || status=$?
  err=$(cat "$work/stderr")
  [ -z "$out" ] || fail "ZENNOVAR_SOUND_DIR=$dir started the program: $out"
  [ "$status" = 2 ] || fail "ZENNOVAR_SOUND_DIR=$dir: status $status, not 2 ($err)"
  [ "$err" = "zennovar: ZENNOVAR_SOUND_DIR ($dir) $reason" ] ||
    fail "ZENNOVAR_SOUND_DIR=$dir: said '$err', not that it $reason"
done
# The help and the version go to the program, wherever it is started, whatever
# ZENNOVAR_SOUND_DIR names; with a second argument the folder is checked as ever.
for option in --help -h --version -V; do
  out=$(cd "$elsewhere" && ZENNOVAR_SOUND_DIR="$work/none" "$prefix/games/zennovar" "$option" \
    2>"$work/stderr") || fail "$option with an unusable ZENNOVAR_SOUND_DIR: status $? ($(cat "$work/stderr"))"
  [[ $out == "$elsewhere $option" ]] ||
    fail "$option with an unusable ZENNOVAR_SOUND_DIR: the program ran as '$out'"
done
status=0
(cd "$elsewhere" && ZENNOVAR_SOUND_DIR="$work/none" "$prefix/games/zennovar" --help extra \
  >/dev/null 2>"$work/stderr") || status=$?
[[ $status == 2 && $(cat "$work/stderr") == *"does not exist"* ]] ||
  fail "--help with another argument skipped the folder's check: status $status"
# Without the game's own folder the launcher says which folder it missed.
mv "$prefix/share/games/zennovar" "$work/moved"
status=0
out=$(cd "$elsewhere" && env -u ZENNOVAR_SOUND_DIR "$prefix/games/zennovar" 2>"$work/stderr") ||
  status=$?
err=$(cat "$work/stderr")
missed="zennovar: the game's sound folder *share/games/zennovar does not exist"
# shellcheck disable=SC2053  # a pattern on purpose: the folder is named relative to the launcher
[[ -z $out && $status == 2 && $err == $missed ]] ||
  fail "without the installed sound folder: status $status, said '$err', ran '$out'"
mv "$work/moved" "$prefix/share/games/zennovar"
echo "1 passed, 0 failed"
