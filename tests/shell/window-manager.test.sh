#!/usr/bin/env bash
# Tier: window
# The real program under each window manager that is installed (openbox, xfwm4) on Xvfb: its
# window is full screen, borderless, off the task bar, focused, active and on top of the
# stack, its class is its desktop entry's, the keyboard reaches it (Esc ends the game with
# status 0), and the screen's change of size from 1024x768 to 800x600 leaves the whole game on
# the screen. Under one that holds the screen and never answers a window (mute), the game waits
# for it only a while and plays full screen where its window was made.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../support/window-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window-test.sh"
window_test_begin xrandr

ran=0
for wm in openbox xfwm4; do
  if ! wm_available "$wm"; then
    echo "skipped: $wm is not installed"
    continue
  fi
  xvfb_start "$work" 1024x768x24
  wm_start "$wm"
  game_start "$work"
  game_wait_window
  check_window_state
  check_window_class

  # The screen shrinks: the window follows it and the frame is fitted, the ship still on it.
  xrandr --newmode 800x600 40 800 840 968 1056 600 601 605 628 >/dev/null 2>&1 || true
  xrandr --addmode screen 800x600
  xrandr --output screen --mode 800x600
  _until 15 _covers_screen || fail "$wm: the window did not follow the screen to 800x600"
  # The ship's part left of the title picture: 440..550 x 650..765 at 1024x768, 0.78125 of it.
  ship_seen() { (($(lit "$1" 344 508 86 90) > 1500)); }
  poll_shot 15 shrunk ship_seen || fail "$wm: the ship is not on the 800x600 screen"
  echo "checked ($wm): the ship is on the screen at 800x600"

  quit_with_escape "$wm"
  wm_stop
  xvfb_cleanup
  ran=$((ran + 1))
done
((ran > 0)) || fail "no window manager installed (see deps/packages-test.txt)"

xvfb_start "$work" 1024x768x24
wm_start mute
game_start "$work"
game_wait_window
check_window_state
quit_with_escape mute
wm_stop
xvfb_cleanup
echo "PASS"
