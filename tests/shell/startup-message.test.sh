#!/usr/bin/env bash
# Tier: window
# The real program in a window on Xvfb, started in a folder without its music: the missing
# music's box, opened while the window loads, stands alone on the black window, with nothing
# of the intro around it; the pointer is the desktop's arrow over the box and the crosshair
# over the game; after OK the intro (title picture, instructions, ship) comes, and Esc ends
# the game with status 0. The picture of the box is kept as tests/startup-message.png in the
# build tree, for a person to look at.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../support/window-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window-test.sh"
window_test_begin python3
cursor_image="$ZEN_SOURCE_DIR/tests/support/cursor-image.py"

# No sound file at all: the music's box opens in Load.
rm -f "$work"/*.dat
xvfb_start "$work" 1024x768x24
root_cursor=$(python3 "$cursor_image") || fail "no cursor image: $root_cursor"
game_start "$work"
game_wait_window

box_up() { (($(count "$1" 0 0 1024 768 c0c0c0) > 3000)); }
poll_shot 60 startup box_up || fail "no message box on the screen at start-up"

# What is not black is the box alone: one block, dialog-sized, at the centre of the screen.
trimmed=$(convert "$xvfb_work/startup.png" -trim -format '%w %h %X %Y' info:)
read -r box_w box_h box_x box_y <<<"${trimmed//+/}"
echo "the box: ${box_w}x${box_h} at $box_x,$box_y"
((box_w > 150 && box_w < 700 && box_h > 60 && box_h < 300)) ||
  fail "what is drawn is not a message box alone: ${box_w}x${box_h}+$box_x+$box_y"
((box_x + box_w / 2 > 502 && box_x + box_w / 2 < 522)) || fail "the box is not centred across"
# The title picture and the instructions stand left and right of the centre at the top.
(($(lit startup 0 0 1024 "$box_y") == 0)) || fail "something is drawn above the box"
if [[ -n ${ZEN_BUILD_DIR:-} && -d $ZEN_BUILD_DIR/tests ]]; then
  cp "$xvfb_work/startup.png" "$ZEN_BUILD_DIR/tests/startup-message.png"
fi

# The pointer's shape as the X server shows it: over the box the desktop's arrow, its hot spot
# at its top left; over the game a crosshair, its hot spot in its middle, not the root's own.
cursor_is() {
  local want=$1 w h x y sum image
  image=$(python3 "$cursor_image") || return 1
  read -r w h x y sum <<<"$image"
  case $want in
    arrow) ((x * 4 < w && y * 4 < h)) ;;
    crosshair) [[ "$w $h $x $y $sum" != "$root_cursor" ]] && ((x * 4 > w && x * 4 < 3 * w &&
      y * 4 > h && y * 4 < 3 * h)) ;;
  esac
}
point_at() {
  local x=$1 y=$2 want=$3 deadline=$((SECONDS + 20))
  until xdotool mousemove "$x" "$y" && cursor_is "$want"; do
    ((SECONDS < deadline)) || fail "the pointer at $x,$y is not the $want: $(python3 "$cursor_image")"
    sleep 0.1
  done
  echo "checked: the pointer at $x,$y is the $want"
}
point_at $((box_x + box_w / 2)) $((box_y + box_h / 3)) arrow
point_at 40 700 crosshair
point_at $((box_x + 8)) $((box_y + box_h - 8)) arrow

# OK, and the intro is there: the title picture at the top, the ship at the bottom.
xdotool key Return
intro() { (($(lit "$1" 0 0 1024 300) > 20000)) && (($(lit "$1" 400 640 224 128) > 2000)); }
poll_shot 30 intro intro || fail "no intro after OK"
(($(count intro 0 0 1024 768 c0c0c0) < 3000)) || fail "the box is still up after OK"
point_at 512 400 crosshair

game_escape || fail "the game did not end at Esc"
((game_status == 0)) || fail "the game ended with status $game_status"
echo "PASS"
