#!/usr/bin/env bash
# Tier: windows
# The Windows installer under Wine, in a prefix of the test's own, on a 1024x768 Xvfb screen:
# a silent install puts the game, its sound files, fonts and licences into Program Files, a
# Start-menu shortcut and an uninstaller in Apps & Features; the installed game, started in its
# folder as the shortcut starts it, shows the intro with the title picture where the Linux game
# shows it, asks for OK, plays at Return, plays a hit's effect (samples in the disk driver's
# output; Wine has no MIDI synthesizer, so nothing else sounds) and ends at Esc with status 0.
# Then with the 25-byte wave of the regression corpus as zennova1.dat: it is refused with its
# reason on stderr and play goes on through hits, as on Linux. The zip's game, unpacked
# anywhere, shows its frames twice as large at 192 dpi. A silent uninstall leaves nothing of
# the game in the prefix.
#
# ZEN_WINDOWS_SETUP: the installer; ZEN_BIN: the Linux game, for the intro's comparison (left
# out when not given); ZEN_SOURCE_DIR: the repository.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source-path=SCRIPTDIR source=../support/xvfb.sh
source "$here/../support/xvfb.sh"
: "${ZEN_WINDOWS_SETUP:?the installer}"
source_dir="${ZEN_SOURCE_DIR:-$here/../..}"
xvfb_require_tools
[[ -f $ZEN_WINDOWS_SETUP ]] || { echo "SKIP: no installer $ZEN_WINDOWS_SETUP (build-windows.sh)"; exit 77; }
for tool in wine wineserver python3 strings compare unzip; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool (deps/packages-windows.txt)"; exit 77; }
done

work=$(mktemp -d)
export WINEPREFIX="$work/prefix"
# ZEN_WINDOWS_SHOT_DIR, when set, keeps the screenshots and the game's stderr.
keep_shots() {
  [[ -n ${ZEN_WINDOWS_SHOT_DIR:-} ]] || return 0
  mkdir -p "$ZEN_WINDOWS_SHOT_DIR"
  cp "$work"/*.png "$work"/logs/stderr "$ZEN_WINDOWS_SHOT_DIR/" 2>/dev/null || true
}
trap 'keep_shots; xvfb_cleanup; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
wine_run() { "$here/../support/wine-run.sh" "$WINEPREFIX" "$@"; }
installed="$WINEPREFIX/drive_c/Program Files/Zennovar"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zennovar.lnk"
say() { echo "checked: $*"; }

xvfb_start "$work" 1024x768x24

# --- The silent install ---------------------------------------------------------------------
wine_run "$ZEN_WINDOWS_SETUP" /S || fail "the silent install ended with status $?"
wineserver -w
for file in zennovar.exe zennovar.dat zennova1.dat zennova2.dat zennovar.ico uninstall.exe \
  fonts/LiberationSans-Regular.ttf fonts/LiberationSans-Bold.ttf licences/zennovar.txt \
  licences/libsdl2.txt licences/fonts-liberation2.txt; do
  [[ -f $installed/$file ]] || fail "the install has no $file"
done
[[ -f $shortcut ]] || fail "no Start-menu shortcut"
# The shortcut's working folder is the install folder (the link holds it as UTF-16 text).
strings -el "$shortcut" | grep -qxF 'C:\Program Files\Zennovar' ||
  fail "the shortcut does not start the game in C:\\Program Files\\Zennovar: $(strings -el "$shortcut" | tr '\n' '|')"
grep -q 'Uninstall\\\\Zennovar\]' "$WINEPREFIX/system.reg" || fail "no uninstaller in Apps & Features"
grep -q '"QuietUninstallString"=.*uninstall.exe\\" /S' "$WINEPREFIX/system.reg" ||
  fail "the uninstaller has no silent form registered"
say "the silent install: the game in Program Files, the shortcut in its folder, the uninstaller registered"

# --- The installed game, started as its shortcut starts it ----------------------------------
logs="$work/logs"
mkdir -p "$logs"
heard="$logs/heard.raw"
windows_game_start() {  # [FOLDER]: the installed game, or the one in FOLDER
  local folder=${1:-$installed}
  # The ship follows the pointer: in the middle, it starts where it stands.
  xdotool mousemove 512 384
  game_started_us=${EPOCHREALTIME//[!0-9]/}
  (cd "$folder" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="Z:${heard//\//\\}" \
    "$here/../support/wine-run.sh" "$WINEPREFIX" ./zennovar.exe >"$logs/stdout" 2>"$logs/stderr") &
  game_pid=$!
}
# Wine gives a window without a window manager no keyboard focus of its own.
focus_game() { xdotool windowfocus "$window" 2>/dev/null || true; }
# The lower right of the title picture, Logo's box cut by the screen (see whole-game.test.sh).
logo_lower=(600 560 424 208)
intro_shown() {
  logo_lit=$(lit "$1" "${logo_lower[@]}")
  logo_blue=$(near "$1" "${logo_lower[@]}" 3070C0 20)
  ((logo_lit > 40000 && logo_blue > 8000))
}
asking() { (($(count "$1" 492 380 40 10 C0C0C0) > 100)); }
# The ship's desktop-coloured strip, wherever the pointer has put the ship along the bottom.
in_play() {
  strip=$(count "$1" 0 647 1024 121 3A6EA5)
  ((strip > 230))
}
# Return answers the question; Wine may hand the window the keyboard a moment late, so the key
# is pressed again (up to four times) while play has not begun.
start_play() {
  local _
  for _ in 1 2 3 4; do
    focus_game
    # A second Return in play would answer an ending's box and end the game.
    shot "$1"
    in_play "$1" && return 0
    xdotool key Return
    poll_shot 20 "$1" in_play && return 0
  done
  return 1
}
# Whether the disk driver's output holds a sample that is not silence.
sounded() {
  python3 - "$heard" <<'PY'
import sys, array
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    data = f.read()
samples.frombytes(data[: len(data) // 2 * 2])
sys.exit(0 if any(samples) else 1)
PY
}

windows_game_start
game_wait_window
eval "$(xdotool getwindowgeometry --shell "$window")"
# shellcheck disable=SC2153  # X, Y, WIDTH and HEIGHT are set by xdotool's --shell output
[[ $X == 0 && $Y == 0 && $WIDTH == 1024 && $HEIGHT == 768 ]] ||
  fail "window at ${X},${Y} size ${WIDTH}x${HEIGHT}, not the whole 1024x768 screen"
poll_shot 120 intro intro_shown ||
  fail "the intro: the title picture's lower right has $logo_lit lit px, $logo_blue blue"
say "the intro shows the title picture ($logo_lit lit px, $logo_blue blue)"
poll_shot 120 asking asking || fail "the intro's question did not come"
say "the question comes"
[[ ! -s $heard ]] || ! sounded || fail "something sounded before play: Wine has no MIDI synthesizer"
start_play play || fail "Return did not start play: the ship's strip shows $strip px"
say "Return starts play"
deadline=$((SECONDS + 120))
until [[ -s $heard ]] && sounded; do
  ((SECONDS < deadline)) || fail "no effect was heard in 120 s of play"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended in play"
  sleep 0.5
done
say "a hit's effect is in the disk driver's output"
focus_game
game_escape || fail "the game did not end at Esc"
((game_status == 0)) || fail "the game ended with status $game_status"
say "Esc ends the game with status 0"

# --- The Linux game's intro at the same moment, for the title picture's place ---------------
if [[ -n ${ZEN_BIN:-} && -x $ZEN_BIN ]]; then
  cp "$source_dir"/data/*.dat "$work/"
  game_start "$work"
  game_wait_window
  poll_shot 60 linux-intro intro_shown || fail "the Linux game's intro did not show"
  game_escape || fail "the Linux game did not end at Esc"
  # The pictures' decoders differ (stb_image on Windows, libjpeg on Linux) by a level or two.
  crop="${logo_lower[2]}x${logo_lower[3]}+${logo_lower[0]}+${logo_lower[1]}"
  convert "$work/intro.png" -crop "$crop" +repage "$work/logo-windows.png"
  convert "$work/linux-intro.png" -crop "$crop" +repage "$work/logo-linux.png"
  differing=$(compare -metric AE -fuzz 6% "$work/logo-windows.png" "$work/logo-linux.png" \
    null: 2>&1 || true)
  total=$((logo_lower[2] * logo_lower[3]))
  { [[ $differing =~ ^[0-9]+$ ]] && ((differing * 100 < total)); } ||
    fail "the title picture differs from the Linux game's in $differing of $total pixels"
  say "the title picture stands where the Linux game shows it ($differing of $total pixels differ)"
fi

# --- A refused wave ------------------------------------------------------------------------
# As on Linux (tests/sound/bad-files.test.sh): a wave that is an ordinary file but not one the
# game can play is refused at start-up with its reason on stderr, no "Error" box comes for it
# (that is for a file that is not there or not an ordinary file), and play goes on through hits.
cp "$source_dir/fuzz/regression/wave/odd-list-chunk-ends-the-file" "$installed/zennova1.dat"
windows_game_start
game_wait_window
poll_shot 120 asking2 asking || fail "with the 25-byte wave, the intro's question did not come"
start_play play2 || fail "with the 25-byte wave, Return did not start play: the strip shows $strip px"
# The longest run of the boxes' face colour on one row: over 300 px for an "Error" box.
widest_box() {
  convert "$1" -crop 768x468+256+300 +repage -fill white -opaque '#C0C0C0' \
    -fill black +opaque white -compress none pbm:- |
    awk 'NR == 1 { next } NR == 2 { width = $1; next }
         { for (i = 1; i <= NF; i++) { if ($i == "0") { if (++run > best) best = run } else run = 0
             if (++n % width == 0) run = 0 } }
         END { print best + 0 }'
}
# Play until the first hit asks for the wave and it is refused, and ten seconds more: the game
# plays on and no "Error" box comes.
refusal="cannot play zennova1.dat as a wave: a wave without its format or samples"
game_wait_line "$logs/stderr" 120 "the 25-byte wave refused with its reason in play" \
  -F "$refusal"
deadline=$((SECONDS + 10))
while ((SECONDS < deadline)); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended in play with the 25-byte wave"
  shot play-refused
  width=$(widest_box "$xvfb_work/play-refused.png")
  ((width <= 300)) || fail "an \"Error\"-wide box ($width px) for a wave that is there"
done
say "the 25-byte wave is refused with its reason, play goes on through hits without an \"Error\" box"
focus_game
for _ in $(seq 1 40); do
  kill -0 "$game_pid" 2>/dev/null || break
  xdotool key Escape 2>/dev/null || true
  sleep 0.3
done
game_wait_end 30 || fail "the game did not end at Esc with the 25-byte wave"
((game_status == 0)) || fail "with the 25-byte wave the game ended with status $game_status"

# --- The zip, on a monitor set to 200 % --------------------------------------------------------
# The portable archive unpacked into a folder of its own, played in a prefix of its own whose
# monitor has the DPI of LogPixels 192, on a 1920x1080 screen (the game keeps at least 640x480
# of its own pixels, so 1024x768 would stay unenlarged): the game works on a screen of half the
# size and shows every frame twice as large, so "Жизней:" fills rows below the 16 px that its
# unenlarged caption (rows 8 to 24) takes.
zip_file="${ZEN_WINDOWS_SETUP%-setup.exe}-windows-x64.zip"
[[ -f $zip_file ]] || fail "no $zip_file beside the installer"
unzip -q "$zip_file" -d "$work/unzipped"
portable=$(find "$work/unzipped" -mindepth 1 -maxdepth 1 -type d | head -n 1)
[[ -f $portable/zennovar.exe && -f $portable/zennovar.dat && -f $portable/fonts/LiberationSans-Regular.ttf ]] ||
  fail "the zip holds no game folder: $(cd "$work/unzipped" && find . | head)"
installed_prefix=$WINEPREFIX
export WINEPREFIX="$work/prefix-200"
wine_run reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null ||
  fail "the DPI could not be set"
wineserver -w
xvfb_cleanup
xvfb_start "$work" 1920x1080x24
windows_game_start "$portable"
game_wait_window
enlarged() {
  caption_low=$(lit "$1" 48 30 128 16)
  ((caption_low > 150))
}
poll_shot 120 enlarged enlarged ||
  fail "at 192 dpi the counters' caption has $caption_low lit px below its unenlarged rows"
say "the zip's game at 192 dpi shows every frame twice as large ($caption_low lit px low in the caption)"
focus_game
game_escape || fail "the zip's game did not end at Esc at 192 dpi"
((game_status == 0)) || fail "at 192 dpi the game ended with status $game_status"
wineserver -k 2>/dev/null || true
export WINEPREFIX=$installed_prefix

# --- The silent uninstall -------------------------------------------------------------------
wine_run "$installed/uninstall.exe" /S || fail "the silent uninstall ended with status $?"
# The uninstaller runs a copy of itself and returns at once: wait for the prefix to settle.
wineserver -w
deadline=$((SECONDS + 60))
while [[ -e $installed ]] && ((SECONDS < deadline)); do sleep 0.5; done
[[ ! -e $installed ]] || fail "the uninstall left $(cd "$installed" && find . | tr '\n' ' ')"
[[ ! -e $shortcut ]] || fail "the uninstall left the shortcut"
! grep -q 'Uninstall\\\\Zennovar\]' "$WINEPREFIX/system.reg" || fail "the uninstall left its registry key"
left=$(grep -ril zennovar "$WINEPREFIX/drive_c" 2>/dev/null | head -3 || true)
[[ -z $left ]] || fail "the uninstall left files naming the game: $left"
say "the silent uninstall leaves nothing of the game in the prefix"
