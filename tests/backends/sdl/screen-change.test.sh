#!/usr/bin/env bash
# Tier: window
# The screen changes size under the running game, with no window manager: from 1024x768 to
# 800x600 (xrandr) the window follows the screen, the game keeps its 1024x768 and its frame is
# shown shrunk to fit, so the ship stays on the screen and the pointer, mapped back through the
# same transform, still steers it; and that changes in quick succession end with the window
# covering the screen.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../../support/window-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/window-test.sh"
window_test_begin xrandr
# Xvfb's screen may shrink below the size it started at, to any mode its output is given.
xvfb_start "$work" 1024x768x24
game_start "$work"
game_wait_window
check_window_state

# During the intro nothing falls and the surface stays black. At 1024x768 the ship's part left
# of the title picture is at 440..550 x 650..765; at 800x600 every game pixel is 0.78125 of a
# screen pixel, which puts it at 344..430 x 508..598.
ship_left_part() { lit "$1" 344 508 86 90; }
xrandr --newmode 800x600 40 800 840 968 1056 600 601 605 628 >/dev/null 2>&1 || true
xrandr --addmode screen 800x600
xrandr --output screen --mode 800x600
[[ $(_screen_size) == 800x600 ]] || fail "the screen is $(_screen_size), not 800x600"
_until 15 _covers_screen || fail "the window did not follow the screen to 800x600"
echo "checked: the window follows the screen to 800x600"
ship_seen() { (($(ship_left_part "$1") > 1500)); }
poll_shot 15 shrunk ship_seen || fail "the ship is not on the 800x600 screen: $(ship_left_part shrunk) lit"
# Fitted whole: the game's right and bottom edges are the screen's.
(($(lit shrunk 0 0 800 600) > 20000)) || fail "little of the game shows on the 800x600 screen"
echo "checked: the ship is on the 800x600 screen, shrunk with the frame"

# The pointer at x = 100 is game pixel 128: the ship's Left 1920 - 1147.5 = 772.5 twips, its box
# from game pixel 52 (half to even), at 41..159 x 505..599 on the screen.
xdotool mousemove 100 550
steered() { (($(lit "$1" 44 508 110 90) > 1500 && $(ship_left_part "$1") < 100)); }
poll_shot 15 steered steered ||
  fail "the pointer did not steer the ship: $(lit steered 44 508 110 90) lit under it, $(ship_left_part steered) where it was"
echo "checked: the pointer steers the ship on the 800x600 screen"

# Changes in quick succession: 640x480, 320x240 and back to 800x600, all three made while the
# game is stopped, so that it finds them queued together and SDL has learnt none of the sizes
# it gave its window. The window ends covering the screen.
xrandr --newmode 640x480 25 640 656 752 800 480 490 492 525 >/dev/null 2>&1 || true
xrandr --newmode 320x240 6 320 328 376 400 240 245 246 262 >/dev/null 2>&1 || true
xrandr --addmode screen 640x480
xrandr --addmode screen 320x240
kill -STOP "$game_pid"
for mode in 640x480 320x240 800x600; do xrandr --output screen --mode "$mode"; done
kill -CONT "$game_pid"
[[ $(_screen_size) == 800x600 ]] || fail "the screen is $(_screen_size), not 800x600"
_until 15 _covers_screen || {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  fail "after 640x480, 320x240 and 800x600 the window is at $X,$Y ${WIDTH}x$HEIGHT"
}
echo "checked: the window follows changes in quick succession back to 800x600"

quit_with_escape "at 800x600"
echo "PASS"
