#!/usr/bin/env bash
# Tier: window
# The real program on Xorg with two real outputs (the dummy video driver): DUMMY0 1920x1080 at
# 0,0 and DUMMY1 3840x2160 right of it, the primary. The game covers the primary monitor, not
# the whole 5760x2160 screen, and works on that monitor's size: at 96 dpi its 3840x2160 one to
# one, at 192 dpi 1920x1080 enlarged twice, the ship's box at the bottom centre of that
# monitor; so it is without a window manager and under openbox. Moved to the other monitor (as
# a window manager or the player moves it), the window goes full screen there, the frame fitted
# into it, and nothing is left drawn on the first. Esc ends it with status 0.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../../../support/window-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../support/window-test.sh"
# shellcheck source-path=SCRIPTDIR source=../../../support/ship.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../support/ship.sh"
window_test_begin xrandr xrdb
xorg_dummy_available ||
  { echo "SKIP: missing Xorg or xserver-xorg-video-dummy (see deps/packages-test.txt)"; exit 77; }
# Xorg takes a configuration file outside its own folders only from root.
((EUID == 0)) || { echo "SKIP: Xorg reads a configuration in a scratch folder only as root"; exit 77; }

_geometry() {
  # shellcheck disable=SC2034  # SCREEN is set by the eval, unread
  local X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "$X,$Y ${WIDTH}x$HEIGHT"
}
_at() { [[ $(_geometry) == "$1" ]]; }

two_monitors() {
  xorg_dummy_start "$work" 5760x2160
  xrandr --newmode 1920x1080 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
  xrandr --newmode 3840x2160 262.75 3840 3888 3920 4000 2160 2163 2168 2191 +hsync -vsync
  xrandr --addmode DUMMY0 1920x1080
  xrandr --addmode DUMMY1 3840x2160
  xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --output DUMMY1 --mode 3840x2160 \
    --pos 1920x0 --primary
  # The dummy driver's outputs count as connected for SDL's reading of the current
  # configuration only once a client has asked for the outputs afresh, as xrandr does.
  xrandr >"$work/xrandr.txt"
  [[ $(_screen_size) == 5760x2160 ]] || fail "the screen is $(_screen_size), not 5760x2160"
}

check_monitors() {
  local dpi=$1 s=$2 wm=${3:-} where="$1 dpi on two monitors${3:+ under $3}"
  two_monitors
  [[ -z $wm ]] || wm_start "$wm"
  echo "Xft.dpi: $dpi" | xrdb -merge
  game_start "$work"
  game_wait_window
  _until 15 _at "1920,0 3840x2160" ||
    fail "$where: the window is at $(_geometry), not on the primary monitor at 1920,0 3840x2160"
  echo "checked ($where): the window covers the primary monitor, 3840x2160 at 1920,0"
  ship_check_centre "$where" "$s" 1920 0 3840 2160
  shot_keep centre "two-monitors-$dpi-dpi${wm:+-$wm}"
  # Nothing of the game on the other monitor.
  (($(lit centre 0 0 1920 1080) == 0)) || fail "$where: $(lit centre 0 0 1920 1080) pixels lit on DUMMY0"
  if ((s == 1)) && [[ -z $wm ]]; then
    # Moved onto DUMMY0 it covers that monitor, and the frame's 3840x2160 are fitted to its
    # 1920x1080: the ship in its bottom 61 rows (wherever the pointer has taken it), the
    # counters' line in its top 20.
    # Placed there at another size, as a window manager may take a window across.
    xdotool windowsize "$window" 1600 900 windowmove "$window" 100 100
    _until 15 _at "0,0 1920x1080" ||
      fail "$where: moved onto DUMMY0, the window is at $(_geometry), not 0,0 1920x1080"
    echo "checked ($where): moved onto DUMMY0, the window covers it, 1920x1080 at 0,0"
    moved() {
      (($(lit "$1" 0 1019 1920 61) > 1500 && $(lit "$1" 0 0 1920 20) > 100 &&
        $(lit "$1" 1920 0 3840 2160) == 0))
    }
    poll_shot 30 moved moved ||
      fail "$where: on DUMMY0 $(lit moved 0 1019 1920 61) pixels lit at the bottom, $(lit moved 0 0 1920 20) at the top, $(lit moved 1920 0 3840 2160) on DUMMY1"
    echo "checked ($where): the frame is fitted to DUMMY0 and DUMMY1 is left dark"
    shot_keep moved "two-monitors-$dpi-dpi-moved"
  fi
  quit_with_escape "$where"
  wm_stop
  xvfb_cleanup
}

check_monitors 96 1
check_monitors 192 2
# A window manager makes the window full screen on the monitor it stands on, the primary.
if wm_available openbox; then
  check_monitors 96 1 openbox
else
  echo "not checked: under openbox (not installed)"
fi
echo "PASS"
