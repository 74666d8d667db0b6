#!/usr/bin/env bash
# The real program in a real X window on Xvfb: the window covers the screen, the layout shows
# where it should (the black surface, the counters' caption, the ship's desktop-coloured strip
# once the intro is over), and Esc ends the program with status 0; with no display at all it
# does not start.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
xvfb_require_tools
: "${ZEN_BIN:?the game}"

# With no display at all the game refuses to run invisibly: one line on stderr, status 1.
status=0
no_display=$(cd /tmp && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$ZEN_BIN" 2>&1 >/dev/null) ||
  status=$?
if (( status == 0 )) || [[ $no_display != *"no display"* ]]; then
  echo "FAIL: without a display the game gave status $status and said: $no_display"
  exit 1
fi

work=$(mktemp -d)
trap 'xvfb_cleanup; rm -rf "$work"' EXIT
xvfb_start "$work" 1024x768x24

# With the sound files there, no "Error" box covers the middle of the screen.
if [[ -n ${ZEN_SOURCE_DIR:-} && -d $ZEN_SOURCE_DIR/data ]]; then
  cp "$ZEN_SOURCE_DIR"/data/*.dat "$work"/ 2>/dev/null || true
fi

game_start "$work"
started=$SECONDS
game_wait_window

eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $X == 0 && $Y == 0 && $WIDTH == 1024 && $HEIGHT == 768 ]] ||
  fail "window at ${X},${Y} size ${WIDTH}x${HEIGHT}, not the whole 1024x768 screen"

sleep 1
shot intro
[[ $(pixel intro 100 400) == 000000 ]] || fail "the surface at (100, 400) is $(pixel intro 100 400), not black"
[[ $(pixel intro 300 600) == 000000 ]] || fail "the surface at (300, 600) is not black"
# "Жизней:" in Label2's box (24..88, 8..24) in light grey on black.
(( $(lit intro 24 8 65 17) > 30 )) || fail "no text in Label2's box at the top left"
(( $(count intro 24 8 65 17 C0C0C0) + $(count intro 24 8 65 17 BFBFBF) > 5 )) ||
  fail "Label2's text is not in the label's text colour #C0C0C0"

# About ten seconds in, the intro asks for OK; Enter answers it and the title picture goes.
while (( SECONDS - started < 10 )); do sleep 0.5; done
asked=0
for _ in $(seq 1 20); do
  shot asking
  if (( $(count asking 492 380 40 10 C0C0C0) > 100 )); then asked=1; break; fi
  sleep 0.5
done
(( asked )) || fail "the intro's message box did not appear in the middle of the screen"
xdotool mousemove 100 100 key Return
sleep 1.5
shot play
# gg's box: 436..588 x 647..767 (its left edge 435.5 px goes to the even neighbour; the box
# keeps its 153 px), the picture 150 px wide, then the desktop colour #3A6EA5 in the last three
# columns. Falling boxes may pass over it, so most of the strip's rows are enough.
strip=$(( $(count play 586 647 3 121 3A6EA5) ))
(( strip > 230 )) || fail "gg's right strip shows the desktop colour in only $strip of 363 pixels"
(( $(lit play 440 650 140 110) > 2000 )) || fail "the ship is not at the bottom centre"

game_escape || fail "the game did not end at Esc"
(( game_status == 0 )) || fail "the game ended with status $game_status"
echo "PASS"
