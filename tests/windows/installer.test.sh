#!/usr/bin/env bash
# Tier: windows
# The Windows installer under Wine, in a prefix of the test's own with one wineserver for the
# whole run, on a 1024x768 Xvfb screen:
# - its pages in Russian on a Russian system, driven by the keyboard to the end and kept as
#   screenshots: welcome, licence, for whom (the current user, the default), the folder (typed:
#   Cyrillic letters and a space), the install, the finish page with "Run Zennovar" and a desktop
#   shortcut ticked; the game then starts; the entry in the current user's hive only;
# - a second, silent install goes into the first one's folder and mends it;
# - the uninstaller, on an English system, speaks Russian as the install did and removes all;
# - the pages in English on an English system, for all users: Program Files, the machine's hive;
# - the installed game, started in its folder as the shortcut starts it, shows the intro with
#   the title picture where the Linux game shows it, asks for OK, plays at Return, plays a hit's
#   effect (samples in the disk driver's output; Wine has no MIDI synthesizer, so nothing else
#   sounds) and ends at Esc with status 0; then with the 25-byte wave of the regression corpus
#   as zennova1.dat it is refused with its reason on stderr and play goes on through hits;
# - while the game runs, neither a silent install nor a silent uninstall touches its files: the
#   game known by its running program (without a window), or by its window (started elsewhere);
# - a silent install again goes to all users' folder, where the last one went;
# - the zip's game, unpacked anywhere, shows its frames twice as large at 192 dpi; its readme is
#   UTF-8 with a byte-order mark and CRLF lines;
# - a silent uninstall leaves nothing of the game in the prefix.
#
# ZEN_WINDOWS_SETUP: the installer; ZEN_BIN: the Linux game, for the intro's comparison (left
# out when not given); ZEN_SOURCE_DIR: the repository; ZEN_WINDOWS_SHOT_DIR, when set, keeps the
# screenshots (the installer's pages among them) and the game's stderr.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source-path=SCRIPTDIR source=../support/xvfb.sh
source "$here/../support/xvfb.sh"
: "${ZEN_WINDOWS_SETUP:?the installer}"
source_dir="${ZEN_SOURCE_DIR:-$here/../..}"
xvfb_require_tools
[[ -f $ZEN_WINDOWS_SETUP ]] || { echo "SKIP: no installer $ZEN_WINDOWS_SETUP (build-windows.sh)"; exit 77; }
for tool in wine wineserver python3 strings compare unzip localedef iconv; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool (deps/packages-windows.txt)"; exit 77; }
done
[[ -f /usr/share/i18n/locales/ru_RU ]] ||
  { echo "SKIP: no locale sources for ru_RU (locales, deps/packages-windows.txt)"; exit 77; }

work=$(mktemp -d)
export WINEPREFIX="$work/prefix"
# Wine links the prefix's Desktop and Documents to $HOME and writes menu entries there for the
# shortcuts it sees made: the test's own home, not the user's.
export HOME="$work/home"
mkdir -p "$HOME"
keep_shots() {
  [[ -n ${ZEN_WINDOWS_SHOT_DIR:-} ]] || return 0
  mkdir -p "$ZEN_WINDOWS_SHOT_DIR"
  cp "$work"/*.png "$work"/logs/stderr "$ZEN_WINDOWS_SHOT_DIR/" 2>/dev/null || true
}
trap 'keep_shots; xvfb_cleanup; WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  rm -rf "$work"' EXIT
wine_run() { "$here/../support/wine-run.sh" "$WINEPREFIX" "$@"; }
say() { echo "checked: $*"; }

# Wine takes the system's language and its file names' encoding from the locale it starts in:
# a Russian, an English and a German one (a language the installer does not speak), all UTF-8,
# made for the test (the machine may have none).
export LOCPATH="$work/locales"
mkdir -p "$LOCPATH"
for locale in ru_RU en_US de_DE; do
  localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" ||
    fail "the locale $locale.UTF-8 could not be made"
done
russian() { LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 "$@"; }
english() { LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 "$@"; }
german() { LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$@"; }
# The server's desktop (explorer.exe, started with it) draws on the screen of its start.
xvfb_start "$work" 1024x768x24
wine_run --server

drive_c="$WINEPREFIX/drive_c"
installed="$drive_c/Program Files/Zennovar"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zennovar.lnk"
public_desktop="$drive_c/users/Public/Desktop/Zennovar.lnk"
own_folder="$drive_c/Игры/Мой Zennovar"
user_default="$(echo "$drive_c"/users/*/AppData/Local)/Programs/Zennovar"
user_menu="$(echo "$drive_c"/users/*/AppData/Roaming)/Microsoft/Windows/Start Menu/Programs/Zennovar.lnk"
user_desktop="$(echo "$drive_c"/users/*/AppData/..)/Desktop/Zennovar.lnk"
app_key='Software\Zennovar'
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Zennovar'

# The registry as `reg query` shows it; on a Russian system it writes in the OEM code page.
reg_query() { russian wine_run reg query "$@" 2>/dev/null | iconv -f CP866 -t UTF-8 | tr -d '\r'; }
reg_value() {  # KEY NAME: the value's text, empty when there is none
  reg_query "$1" /v "$2" | sed -n "s/^    $2    REG_[A-Z_]*    //p"
}
# The uninstall entry and the game's own key (the language of its pages) of one hive, as the
# install left them.
check_entry() {  # HIVE FOLDER (as Windows names it) LANGUAGE (a LANGID: 1049 Russian, 1033 English)
  local hive=$1 folder=$2 name want got
  local -A wanted=(
    [$app_key\\Language]=$3
    [$uninstall_key\\DisplayName]=Zennovar
    [$uninstall_key\\DisplayIcon]="$folder\\zennovar.exe,0"
    [$uninstall_key\\InstallLocation]=$folder
    [$uninstall_key\\UninstallString]="\"$folder\\uninstall.exe\""
    [$uninstall_key\\QuietUninstallString]="\"$folder\\uninstall.exe\" /S"
    [$uninstall_key\\URLInfoAbout]=https://zennovar.org/
    [$uninstall_key\\HelpLink]=https://zennovar.org/
  )
  for name in "${!wanted[@]}"; do
    want=${wanted[$name]}
    got=$(reg_value "$hive\\${name%\\*}" "${name##*\\}")
    [[ $got == "$want" ]] || fail "$hive\\$name is \"$got\", not \"$want\""
  done
}
no_entry() {  # HIVE: nothing of the game in it
  local key
  for key in "$app_key" "$uninstall_key"; do
    ! wine_run reg query "$1\\$key" >/dev/null 2>&1 || fail "$1\\$key is there: $(reg_query "$1\\$key")"
  done
}
installed_files=(zennovar.exe zennovar.dat zennova1.dat zennova2.dat zennovar.ico readme.txt
  uninstall.exe fonts/LiberationSans-Regular.ttf fonts/LiberationSans-Bold.ttf
  licences/zennovar.txt licences/libsdl2.txt licences/fonts-liberation2.txt)
check_files() {  # FOLDER
  local file
  for file in "${installed_files[@]}"; do
    [[ -f $1/$file ]] || fail "the install in $1 has no $file"
  done
}

# --- The installer's pages, driven by the keyboard --------------------------------------------
# Its dialog, 500x340 in the middle of the screen, without a frame (there is no window manager).
dialog=(262 226 500 340)
setup_pid=""
# NSIS's pages may end their caption with a space.
window_named() {  # NAME: the id of the visible window of that name, within 60 s
  local deadline=$((SECONDS + 60)) id
  while ((SECONDS < deadline)); do
    id=$(xdotool search --onlyvisible --name "^$1 ?\$" 2>/dev/null | head -n 1 || true)
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}
# How many pixels differ between two screenshots (the dialog is all there is on the screen).
differing() { compare -metric AE "$xvfb_work/$1.png" "$xvfb_work/$2.png" null: 2>&1 || true; }
dialog_shot() {  # NAME: the dialog alone, for looking at
  convert "$xvfb_work/$1-screen.png" -crop "${dialog[2]}x${dialog[3]}+${dialog[0]}+${dialog[1]}" \
    +repage "$xvfb_work/$1.png"
}
last_page=""
# The next page: the screenshot NAME once the dialog shows something else than the last page
# (thousands of pixels, or as many as MIN_CHANGED says for a change within a page) and has
# stopped changing (a caret's blink is a few dozen).
next_page() {  # NAME [MIN_CHANGED]
  local name=$1 least=${2:-3000} deadline=$((SECONDS + 60)) changed
  while :; do
    shot "$name-screen"
    changed=100000
    [[ -z $last_page ]] || changed=$(differing "$last_page-screen" "$name-screen")
    if [[ $changed =~ ^[0-9]+$ ]] && ((changed > least)); then
      sleep 0.3
      shot "$name-again"
      changed=$(differing "$name-screen" "$name-again")
      if [[ $changed =~ ^[0-9]+$ ]] && ((changed < 200)); then
        rm -f "$xvfb_work/$name-again.png"
        dialog_shot "$name"
        last_page=$name
        return 0
      fi
    fi
    ((SECONDS < deadline)) || fail "the page $name did not come"
    sleep 0.2
  done
}
# The welcome and finish pages have the tall dark-blue picture on their left.
side_picture() {
  (($(convert "$xvfb_work/$1.png" -crop 160x290+265+228 +repage -alpha off \
    -fx 'r < 0.1 && g < 0.1 && b > 0.04' -format "%[fx:round(mean*w*h)]" info:) > 25000))
}
finish_page() {  # NAME: waits for the finish page after the install
  local deadline=$((SECONDS + 120))
  until shot "$1-screen" && side_picture "$1-screen"; do
    ((SECONDS < deadline)) || fail "the finish page did not come"
    kill -0 "$setup_pid" 2>/dev/null || fail "the installer ended before its finish page"
    sleep 0.3
  done
  sleep 0.3
  shot "$1-screen"
  dialog_shot "$1"
  last_page=$1
}
keys() {  # WINDOW KEYS...: typed into the installer's window
  local id=$1
  shift
  xdotool windowfocus "$id" 2>/dev/null || true
  xdotool key --delay 150 "$@"
}
# The installer, or an uninstaller, with its window's caption checked: the caption is in the
# language the pages speak.
start_setup() {  # LANGUAGE CAPTION PROGRAM
  local language=$1 caption=$2 program=$3
  "$language" "$here/../support/wine-run.sh" "$WINEPREFIX" "$program" >"$work/setup.log" 2>&1 &
  setup_pid=$!
  setup_window=$(window_named "$caption") ||
    fail "no window \"$caption\" of $(basename "$program"); the windows: $(xdotool search --onlyvisible \
      --name . getwindowname %@ 2>/dev/null | tr '\n' '|'); its output: $(cat "$work/setup.log")"
  last_page=""
}
wait_setup_end() {
  local deadline=$((SECONDS + 60))
  while kill -0 "$setup_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the installer did not end after its last page"
    sleep 0.2
  done
  wait "$setup_pid" || fail "the installer ended with status $?"
  setup_pid=""
}
# A game the installer started ends at Esc, once for its question's box if that came.
end_started_game() {
  local id _
  id=$(window_named "Vrolde's Zennovar") || fail "the finish page's \"Run\" started no game"
  for _ in $(seq 1 40); do
    xdotool search --onlyvisible --name "^Vrolde's Zennovar\$" >/dev/null 2>&1 || return 0
    xdotool windowfocus "$id" key Escape 2>/dev/null || true
    sleep 0.5
  done
  fail "the game the installer started did not end at Esc"
}

# Russian: for the current user, into a folder of Cyrillic letters and a space, the game run at
# the end, with a desktop shortcut.
start_setup russian "Установка Zennovar" "$ZEN_WINDOWS_SETUP"
next_page ru-1-welcome
side_picture ru-1-welcome-screen || fail "the first page is not the welcome page"
keys "$setup_window" Return
next_page ru-2-licence
keys "$setup_window" Return
next_page ru-3-for-whom
keys "$setup_window" Return
next_page ru-4-folder
# The folder's field comes with its text selected: typing replaces it.
xdotool windowfocus "$setup_window" 2>/dev/null || true
xdotool type --delay 40 'C:\Игры\Мой Zennovar'
next_page ru-4-folder-typed 500
keys "$setup_window" Return
finish_page ru-5-finish
# The focus is on "Run Zennovar" (ticked); the desktop shortcut's box is the next.
keys "$setup_window" Tab space Return
end_started_game
wait_setup_end
check_files "$own_folder"
[[ ! -e $user_default ]] || fail "the install went to the default folder too"
check_entry HKCU 'C:\Игры\Мой Zennovar' 1049
no_entry HKLM
[[ -f $user_menu ]] || fail "no Start-menu shortcut for the current user"
[[ -f $user_desktop ]] || fail "no desktop shortcut for the current user"
[[ ! -e $shortcut && ! -e $public_desktop ]] || fail "shortcuts for all users, in a current user's install"
say "the Russian pages to the end: the current user's install in \"C:\\Игры\\Мой Zennovar\"," \
  "its entry in HKCU, both shortcuts, the game run"

# A second install, silent and with no folder named, goes where the first went, and mends it
# (on the same Russian system: the uninstaller speaks the language of the last install).
rm "$own_folder/zennova2.dat"
russian wine_run "$ZEN_WINDOWS_SETUP" /S || fail "the second install ended with status $?"
[[ -f $own_folder/zennova2.dat ]] || fail "the second install did not go into the first one's folder"
[[ ! -e $user_default ]] || fail "the second install went to the default folder"
check_entry HKCU 'C:\Игры\Мой Zennovar' 1049
say "a second install goes into the first one's folder"

# The uninstaller on an English system speaks Russian, as its install did.
start_setup english "Удаление Zennovar" "$own_folder/uninstall.exe"
next_page un-1-confirm
keys "$setup_window" Return
next_page un-2-done
keys "$setup_window" Return
wait_setup_end
# The uninstaller's copy of itself, which does the work, may end a moment after the first.
deadline=$((SECONDS + 60))
while [[ -e $own_folder ]] && ((SECONDS < deadline)); do sleep 0.3; done
[[ ! -e $own_folder ]] || fail "the uninstall left $(cd "$own_folder" && find . | tr '\n' ' ')"
[[ ! -e $user_menu && ! -e $user_desktop ]] || fail "the uninstall left a shortcut"
no_entry HKCU
say "the uninstaller speaks Russian on an English system and removes the current user's install"

# English: for all users, into Program Files, without running the game, with a desktop shortcut.
start_setup english "Zennovar Setup" "$ZEN_WINDOWS_SETUP"
next_page en-1-welcome
keys "$setup_window" Return
next_page en-2-licence
keys "$setup_window" Return
next_page en-3-for-whom
# The second radio button ("just for me") takes the focus after two Tabs; Up chooses the first.
keys "$setup_window" Tab Tab Up
next_page en-3-for-whom-all 100
keys "$setup_window" Return
next_page en-4-folder
keys "$setup_window" Return
finish_page en-5-finish
keys "$setup_window" space Tab space
next_page en-5-finish-ticked 100
keys "$setup_window" Return
wait_setup_end
check_files "$installed"
check_entry HKLM 'C:\Program Files\Zennovar' 1033
no_entry HKCU
[[ -f $shortcut && -f $public_desktop ]] || fail "no shortcuts for all users"
[[ ! -e $user_menu && ! -e $user_desktop ]] || fail "shortcuts for the current user, in an install for all"
! xdotool search --onlyvisible --name "^Vrolde's Zennovar\$" >/dev/null 2>&1 ||
  fail "the game started though \"Run Zennovar\" was unticked"
say "the English pages to the end: all users' install in Program Files, its entry in HKLM, both shortcuts"

# The shortcut's working folder is the install folder (the link holds it as UTF-16 text).
strings -el "$shortcut" | grep -xF 'C:\Program Files\Zennovar' >/dev/null ||
  fail "the shortcut does not start the game in C:\\Program Files\\Zennovar: $(strings -el "$shortcut" | tr '\n' '|')"
say "the shortcut starts the game in its folder"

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

# --- While the game runs ---------------------------------------------------------------------
# Neither a silent install nor a silent uninstall touches the files of a running game: it fails
# (status 2) and leaves them as they were. The game is known by its program, which cannot be
# opened for writing while it runs (here the installed game without a window, on SDL's dummy
# video driver), and by its window (here a copy of the game started from another folder).
old=$(date -d 2020-01-01 +%s)
touch -d @"$old" "$installed/zennova2.dat"
unchanged() {
  [[ $(stat -c %Y "$installed/zennova2.dat") == "$old" ]] || fail "$1 replaced a running game's files"
  check_files "$installed"
}
refused() {  # WHAT COMMAND...: COMMAND ends with status 2, the game's files as they were
  local what=$1 status=0
  shift
  "$@" >/dev/null 2>&1 || status=$?
  ((status == 2)) || fail "$what with the game running ended with status $status, not 2"
  unchanged "$what"
}
(cd "$installed" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZEN_REPORT_FIRST_FRAME=1 \
  "$here/../support/wine-run.sh" "$WINEPREFIX" ./zennovar.exe >"$logs/stdout" 2>"$logs/headless") &
game_pid=$!
game_wait_line "$logs/headless" 120 "the game without a window presented its first frame" \
  -F 'first frame presented at'
refused "the silent install" english wine_run "$ZEN_WINDOWS_SETUP" /S
# The uninstaller in place (_?=, which Wine would quote whole if given as one word with a space)
# ends when it has done: its status is its own.
refused "the silent uninstall" english wine_run "$installed/uninstall.exe" /S '_?=C:\Program' 'Files\Zennovar'
say "a running game's program keeps the silent install and uninstall from its files (status 2)"
# On its pages, the installer says so in a box of its own (in Russian on a Russian system) and
# goes on at Retry once the game has ended.
start_setup russian "Установка Zennovar" "$ZEN_WINDOWS_SETUP"
for page in 1-welcome 2-licence 3-for-whom 4-folder; do
  next_page "running-$page"
  keys "$setup_window" Return
done
# The box: a second window of the installer's caption.
running_box() {
  box=$(xdotool search --onlyvisible --name "^Установка Zennovar ?\$" 2>/dev/null |
    grep -vxF "$setup_window" | head -n 1 || true)
  [[ -n $box ]]
}
deadline=$((SECONDS + 60))
until running_box; do
  ((SECONDS < deadline)) || fail "no box for the running game on the installer's pages"
  sleep 0.2
done
sleep 0.5
shot running-5-box-screen
dialog_shot running-5-box
unchanged "the installer on its pages"
kill "$game_pid"
wait "$game_pid" || true
game_pid=""
# Wine may take a moment to let the ended game's program go: while the box comes again, Retry
# again.
deadline=$((SECONDS + 60))
while running_box; do
  ((SECONDS < deadline)) || fail "the box for the running game stays after the game has ended"
  keys "$box" Return
  sleep 1
done
finish_page running-6-finish
[[ $(stat -c %Y "$installed/zennova2.dat") != "$old" ]] || fail "Retry did not install once the game had ended"
# "Run Zennovar" unticked, then Finish.
keys "$setup_window" space Return
wait_setup_end
say "on its pages the installer asks to end the game and installs at Retry once it has ended"
touch -d @"$old" "$installed/zennova2.dat"
copy="$drive_c/Zennovar copy"
cp -r "$installed" "$copy"
windows_game_start "$copy"
game_wait_window
refused "the silent install" english wine_run "$ZEN_WINDOWS_SETUP" /S
focus_game
game_escape || fail "the copied game did not end at Esc"
rm -rf "$copy"
say "a running game's window keeps the silent install from the game's files (status 2)"

# A silent install with no choice made goes to all users again: the machine's registry says
# where the last one went, and the current user's has none. On a German system it speaks
# English.
german wine_run "$ZEN_WINDOWS_SETUP" /S || fail "the silent install for all users ended with status $?"
[[ $(stat -c %Y "$installed/zennova2.dat") != "$old" ]] || fail "the silent install did not renew Program Files"
[[ ! -e $user_default ]] || fail "the silent install went to the current user's folder"
check_entry HKLM 'C:\Program Files\Zennovar' 1033
no_entry HKCU
say "a silent install goes to all users' folder, as the last install did; in English on a German system"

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
# The player's readme as Notepad reads it: UTF-8 with its byte-order mark, every line in CRLF.
readme="$portable/readme.txt"
[[ -f $readme ]] || fail "the zip has no readme.txt"
[[ $(head -c 3 "$readme" | od -An -tx1 | tr -d ' ') == efbbbf ]] || fail "readme.txt has no UTF-8 byte-order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "readme.txt is not UTF-8"
lines=$(wc -l <"$readme")
crlf=$(grep -c $'\r$' "$readme" || true)
((lines > 20 && crlf == lines)) || fail "readme.txt has $crlf CRLF lines of $lines"
grep -qF 'Нажмите ОК как будете готовы.' "$readme" || fail "readme.txt does not quote the game's question"
say "the zip's readme is UTF-8 with a byte-order mark, $lines CRLF lines"
installed_prefix=$WINEPREFIX
export WINEPREFIX="$work/prefix-200"
wine_run reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null ||
  fail "the DPI could not be set"
# That prefix's server ends when its registry is written out.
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
english wine_run "$installed/uninstall.exe" /S || fail "the silent uninstall ended with status $?"
# The uninstaller runs a copy of itself and returns at once: that copy ends when it has done.
deadline=$((SECONDS + 60))
while [[ -e $installed ]] && ((SECONDS < deadline)); do sleep 0.5; done
[[ ! -e $installed ]] || fail "the uninstall left $(cd "$installed" && find . | tr '\n' ' ')"
[[ ! -e $shortcut && ! -e $public_desktop ]] || fail "the uninstall left a shortcut"
no_entry HKLM
no_entry HKCU
left=$(grep -ril zennovar "$drive_c" 2>/dev/null | head -3 || true)
[[ -z $left ]] || fail "the uninstall left files naming the game: $left"
say "the silent uninstall leaves nothing of the game in the prefix"
