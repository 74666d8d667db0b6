#!/usr/bin/env bash
# Tier: window
# The real program in a real X window on Xvfb with no window manager: the window covers the
# screen, full screen, off the task bar and focused (window-manager.test.sh checks the same
# under window managers), the layout shows where it should (the black surface, the counters'
# caption, the ship's desktop-coloured strip once the intro is over), and Esc ends the program
# with status 0; with no display at all it does not start.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
# shellcheck source-path=SCRIPTDIR source=../support/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/desktop.sh"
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
game_wait_window

eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $X == 0 && $Y == 0 && $WIDTH == 1024 && $HEIGHT == 768 ]] ||
  fail "window at ${X},${Y} size ${WIDTH}x${HEIGHT}, not the whole 1024x768 screen"
check_window_state

# Every check polls the screen until the frame it expects has settled, with a deadline far
# beyond what a passing run needs, so that a loaded machine is only slower.
intro_settled() {
  surface_a=$(pixel "$1" 100 400)
  surface_b=$(pixel "$1" 300 600)
  label_lit=$(lit "$1" 24 8 65 17)
  label_grey=$(($(count "$1" 24 8 65 17 C0C0C0) + $(count "$1" 24 8 65 17 BFBFBF)))
  [[ $surface_a == 000000 && $surface_b == 000000 ]] && ((label_lit > 30 && label_grey > 5))
}
# "Жизней:" in Label2's box (24..88, 8..24) in light grey on black.
poll_shot 30 intro intro_settled ||
  fail "the intro: the surface at (100, 400) is $surface_a and at (300, 600) $surface_b, not" \
    "black; Label2's box has $label_lit lit px, $label_grey in the text colour #C0C0C0"

# About ten seconds in, the intro asks for OK; Enter answers it and the title picture goes.
asking() { (($(count "$1" 492 380 40 10 C0C0C0) > 100)); }
poll_shot 60 asking asking || fail "the intro's message box did not appear in the middle of the screen"
xdotool mousemove 100 100 key Return
# gg's box: 436..588 x 647..767 (its left edge 435.5 px goes to the even neighbour; the box
# keeps its 153 px), the picture 150 px wide, then the desktop colour #3A6EA5 in the last three
# columns. Falling boxes pass over it now and then, so the screen is read until a frame shows
# most of the strip's rows.
in_play() {
  strip=$(count "$1" 586 647 3 121 3A6EA5)
  ship=$(lit "$1" 440 650 140 110)
  ((strip > 230 && ship > 2000))
}
poll_shot 30 play in_play ||
  fail "in play, gg's right strip shows the desktop colour in only $strip of 363 pixels," \
    "the ship's place at the bottom centre $ship lit pixels"

game_escape || fail "the game did not end at Esc"
(( game_status == 0 )) || fail "the game ended with status $game_status"

# The same window with the renderer SDL picks for itself, as a player's game starts: an OpenGL
# renderer makes SDL replace the window's X window, and the desktop's full screen must reach
# the one that is shown. Mesa's GL driver, which SDL loads and unloads, leaves a few allocations
# that LeakSanitizer cannot even name once it is unloaded: not the game's leaks to report.
game_render_env=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
game_start "$work"
game_wait_window
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $X == 0 && $Y == 0 && $WIDTH == 1024 && $HEIGHT == 768 ]] ||
  fail "with SDL's own renderer: window at ${X},${Y} size ${WIDTH}x${HEIGHT}"
check_window_state
poll_shot 30 intro-own-renderer intro_settled ||
  fail "with SDL's own renderer, the intro: the surface at (100, 400) is $surface_a and at" \
    "(300, 600) $surface_b; Label2's box has $label_lit lit px, $label_grey in #C0C0C0"
quit_with_escape "with SDL's own renderer"
echo "PASS"
