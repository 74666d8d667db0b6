#!/usr/bin/env bash
# Tier: windows
# The Windows game as a player meets it, under Wine, in a prefix of the test's own on a 1024x768
# Xvfb screen:
# - the program's PE header asks for Windows 8.1 (subsystem 6.3), and its manifest resource
#   names Windows 8.1 to 11, UTF-8 as the code page, long paths and per-monitor DPI v2; its icon
#   has the sizes 16 to 256 px in 32-bit colour;
# - the zip unpacked into "C:\Игры\Мой Zennovar": the question's box shows its texts (the fonts
#   are found beside the program through a folder name outside ASCII), and a hit's effect is
#   heard (the sound files of that folder);
# - with a short music file and no MIDI device (Wine has none), the game plays on past several
#   lengths of the music with no crash and no hang, ends at Esc with status 0, and its log in
#   %LOCALAPPDATA%\Zennovar holds the one line of the music channel, once;
# - --help, started by a console program that hands it no standard handles (as cmd.exe starts
#   a windowed program), is written on that console, with the lines that hold on Windows.
#
# ZEN_BUILD_DIR: the test build, whose build-windows/ the cross build made; ZEN_WINDOWS_ZIP
# names another zip to try (one of an older build, to see what this test catches).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source-path=SCRIPTDIR source=../support/xvfb.sh
source "$here/../support/xvfb.sh"
out="${ZEN_BUILD_DIR:?the test build}/build-windows"
xvfb_require_tools
for tool in wine wineserver python3 unzip x86_64-w64-mingw32-objdump; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool (deps/packages-windows.txt)"; exit 77; }
done
zip_file=${ZEN_WINDOWS_ZIP:-$(find "$out" -maxdepth 1 -name 'zennovar-*-windows-x64.zip' | head -n 1)}
parent="$out/game/tests/zennovar_console_parent.exe"
[[ -f $zip_file && -f $parent ]] || { echo "SKIP: no Windows build in $out (build-windows.sh)"; exit 77; }

work=$(mktemp -d)
export WINEPREFIX="$work/prefix"
# ZEN_WINDOWS_SHOT_DIR, when set, keeps the screenshots, the game's stderr and its log.
keep_shots() {
  [[ -n ${ZEN_WINDOWS_SHOT_DIR:-} ]] || return 0
  mkdir -p "$ZEN_WINDOWS_SHOT_DIR"
  cp "$work"/*.png "$work"/stderr "$work"/zennovar.log "$ZEN_WINDOWS_SHOT_DIR/" 2>/dev/null || true
}
trap 'keep_shots; xvfb_cleanup; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
wine_run() { "$here/../support/wine-run.sh" "$WINEPREFIX" "$@"; }
say() { echo "checked: $*"; }

# --- The program file: its PE header, manifest and icon ---------------------------------------
unzip -q "$zip_file" -d "$work/unzipped"
unpacked=$(find "$work/unzipped" -mindepth 1 -maxdepth 1 -type d | head -n 1)
exe="$unpacked/zennovar.exe"
[[ -f $exe ]] || fail "the zip holds no zennovar.exe"
header=$(x86_64-w64-mingw32-objdump -p "$exe")
for field in MajorSubsystemVersion:6 MinorSubsystemVersion:3 MajorOSystemVersion:6 \
  MinorOSystemVersion:3; do
  grep -qE "^${field%:*}[[:space:]]+${field#*:}\$" <<<"$header" ||
    fail "the PE header's ${field%:*} is not ${field#*:}: $(grep "^${field%:*}" <<<"$header")"
done
say "the PE header asks for Windows 6.3 (8.1) as subsystem and system"
python3 - "$exe" <<'PY' || fail "the program's resources are not as they should be"
import struct, sys
import xml.etree.ElementTree as ET

data = open(sys.argv[1], "rb").read()
pe = struct.unpack_from("<I", data, 0x3C)[0]
sections, optional = struct.unpack_from("<HxxxxxxxxxxxxH", data, pe + 6)
table = pe + 24 + optional
rsrc = None
for n in range(sections):
    name, vsize, vaddr, rsize, raw = struct.unpack_from("<8sIIII", data, table + 40 * n)
    if name.rstrip(b"\0") == b".rsrc":
        rsrc = (vaddr, raw)
if rsrc is None:
    sys.exit("no .rsrc section")
base_va, base = rsrc

def entries(offset):
    named, ids = struct.unpack_from("<12xHH", data, base + offset)
    for i in range(named + ids):
        key, value = struct.unpack_from("<II", data, base + offset + 16 + 8 * i)
        yield key, value

def resource(kind, ident):
    """The bytes of the first language of resource ident of type kind, or None."""
    for key, value in entries(0):
        if key != kind:
            continue
        for key2, value2 in entries(value & 0x7FFFFFFF):
            if key2 != ident:
                continue
            for _, leaf in entries(value2 & 0x7FFFFFFF):
                va, size = struct.unpack_from("<II", data, base + leaf)
                return data[base + va - base_va:base + va - base_va + size]
    return None

failed = False
def check(ok, what):
    global failed
    if not ok:
        print("FAIL:", what)
        failed = True

manifest = resource(24, 1)
check(manifest is not None, "no manifest resource (type 24, id 1)")
if manifest is not None:
    root = ET.fromstring(manifest)
    ids = {e.get("Id") for e in root.iter("{urn:schemas-microsoft-com:compatibility.v1}supportedOS")}
    check(ids == {"{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"},
          f"the manifest's supportedOS are {sorted(ids)}, not Windows 8.1 and 10/11")
    settings = {e.tag.rsplit("}", 1)[1]: (e.text or "").strip() for e in root.iter()
                if e.tag.startswith("{http://schemas.microsoft.com/SMI/")}
    for key, want in (("activeCodePage", "UTF-8"), ("longPathAware", "true"),
                      ("dpiAwareness", "PerMonitorV2")):
        check(settings.get(key) == want, f"the manifest's {key} is {settings.get(key)!r}, want {want!r}")
    levels = [e.get("level") for e in root.iter("{urn:schemas-microsoft-com:asm.v3}requestedExecutionLevel")]
    check(levels == ["asInvoker"], f"the manifest asks for execution level {levels}")

# The group icon (type 14): its entries' sizes and colour depths.
group = resource(14, 1)
check(group is not None, "no icon group")
if group is not None:
    count = struct.unpack_from("<H", group, 4)[0]
    sizes = set()
    for n in range(count):
        w, h, _, _, _, bpp = struct.unpack_from("<BBBBHH", group, 6 + 14 * n)
        if bpp == 32:
            sizes.add(w or 256)
    check(sizes == {16, 24, 32, 48, 64, 256}, f"the icon's 32-bit images are of {sorted(sizes)} px")
sys.exit(1 if failed else 0)
PY
say "the manifest names Windows 8.1 to 11, UTF-8, long paths and per-monitor DPI v2; the icon has 16 to 256 px in 32-bit colour"

# --- The zip in a folder named in Cyrillic, with spaces ------------------------------------
# The display first: the prefix's desktop and Wine's console (conhost) need it from the start.
xvfb_start "$work" 1024x768x24
wine_run --server
folder="$WINEPREFIX/drive_c/Игры/Мой Zennovar"
mkdir -p "$(dirname "$folder")"
mv "$unpacked" "$folder"
# A music file of half a second (one note) instead of the game's: several lengths of it pass
# before the first hit's effect is heard.
python3 - "$folder/zennovar.dat" <<'PY'
import struct, sys
# Division 480, the default 120 beats a minute: 480 ticks are half a second.
events = bytes([0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00])
with open(sys.argv[1], "wb") as f:
    f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480))
    f.write(b"MTrk" + struct.pack(">I", len(events)) + events)
PY

# --- --help on a console ----------------------------------------------------------------------
# The console parent starts the game from the game's own folder by its bare name.
answer=$(cd "$folder" && "$here/../support/wine-run.sh" "$WINEPREFIX" "$parent" zennovar.exe --help 2>/dev/null) ||
  fail "--help through a console ended with status $?: $answer"
grep -qx 'usage: zennovar \[--help | --version\]' <<<"$answer" ||
  fail "--help wrote no usage on the console: $answer"
grep -qF '%LOCALAPPDATA%\Zennovar\zennovar.log' <<<"$answer" || fail "--help names no log: $answer"
for linux_only in 'man 6' ZENNOVAR_SOUND_DIR; do
  ! grep -qF "$linux_only" <<<"$answer" || fail "--help on Windows names $linux_only"
done
say "--help is written on the console of the program that started the game, with the Windows lines"

# --- The game in that folder ----------------------------------------------------------------
heard="$work/heard.raw"
xdotool mousemove 512 384
game_started_us=${EPOCHREALTIME//[!0-9]/}
(cd "$folder" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="Z:${heard//\//\\}" \
  ZEN_REPORT_MESSAGES=1 "$here/../support/wine-run.sh" "$WINEPREFIX" ./zennovar.exe \
  >"$work/stdout" 2>"$work/stderr") &
game_pid=$!
game_report="$work/stderr"
game_wait_window
focus_game() { xdotool windowfocus "$window" 2>/dev/null || true; }
# The question's box by its face. Its texts are the pixels of the question's line and of the
# OK button's label that are neither the face's grey nor the black behind the box (about 860
# and 110; a box with no font is narrower and shows its borders' 60 and 30 there), and the
# counters' caption is the lit pixels at the top left (about 1100; none without a font).
asking() { (($(count "$1" 492 380 40 10 C0C0C0) > 100)); }
drawn() { echo $(($(lit "$@") - $(count "$@" C0C0C0))); }
poll_shot 120 asking asking || fail "the intro's question did not come"
question_text=$(drawn asking 405 364 210 22)
ok_text=$(drawn asking 495 399 32 12)
caption_text=$(lit asking 20 6 240 22)
((question_text > 300 && ok_text > 70 && caption_text > 300)) ||
  fail "texts missing: the question has $question_text px, OK $ok_text, the caption $caption_text"
say "the texts show from \"C:\\Игры\\Мой Zennovar\": the question $question_text px, OK $ok_text, the caption $caption_text"
in_play() { (($(count "$1" 0 647 1024 121 3A6EA5) > 230)); }
for _ in 1 2 3 4; do
  focus_game
  shot play
  in_play play && break
  xdotool key Return
  poll_shot 20 play in_play && break
done
in_play play || fail "Return did not start play"
sounded() {
  python3 - "$heard" <<'PY'
import sys, array
samples = array.array("h")
data = open(sys.argv[1], "rb").read()
samples.frombytes(data[: len(data) // 2 * 2])
sys.exit(0 if any(samples) else 1)
PY
}
# The disk driver writes what the mixer mixed, on the game's audio clock: 48000 frames of
# 4 bytes a second (44100 at the least), so 3 s of it are six lengths of the music.
mixed_enough() { [[ -s $heard ]] && (($(stat -c %s "$heard") > 3 * 48000 * 4)); }
deadline=$((SECONDS + 180))
until mixed_enough && sounded; do
  ((SECONDS < deadline)) || fail "in 180 s of play, no effect heard or under 3 s mixed"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended in play"
  sleep 0.5
done
say "a hit's effect is heard, $(($(stat -c %s "$heard") / 4 / 48000)) s of sound mixed with a music of 0.5 s"
focus_game
game_escape || fail "the game did not end at Esc"
((game_status == 0)) || fail "the game ended with status $game_status"
say "Esc ends the game with status 0, no crash and no hang past the music's lengths"

# --- The log of the run ---------------------------------------------------------------------
# Written line by line as the game ran; the game has ended.
log=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Local/Zennovar/zennovar.log' | head -n 1)
[[ -n $log ]] || fail "no zennovar.log under %LOCALAPPDATA%\\Zennovar"
cp "$log" "$work/zennovar.log"
warnings=$(grep -vE '^zennovar: (window loaded|message [0-9]+ (shown|dismissed))' "$log" | tr -d '\r' || true)
music_line="zennovar: no MIDI output device; no music"
(($(grep -cxF "$music_line" <<<"$warnings") == 1)) || fail "the log does not say once that there is no MIDI device: $warnings"
# As the Linux game without a soundfont: the channel's line and the game's own, nothing more.
expected="$music_line"$'\n'"zennovar: the music did not start; playing on without it"
[[ $warnings == "$expected" ]] || fail "the log holds other warnings: $warnings"
tr -d '\r' <"$work/stderr" | grep -xF "$music_line" >/dev/null || fail "stderr, redirected, lacks the line the log has"
say "the log in %LOCALAPPDATA%\\Zennovar says once that there is no MIDI device, and nothing else"
