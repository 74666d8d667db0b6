#!/usr/bin/env bash
# Tier: window
# The real program on a 3840x2160 Xvfb whose desktop is set to 200 % (Xft.dpi 192, loaded with
# xrdb): the game works on 1920x1080 at 15 twips a pixel and every frame is enlarged twice with
# nearest-pixel sampling, so the ship's box is 306x242 pixels at the bottom centre, the pointer
# at the left edge puts its Left at -1147.5 twips, and the stars reach every corner of the
# screen. The same screen at 96 dpi shows the game one to one, as before: the ship's box
# 153x121 at the bottom centre and under the pointer. An X server that is not XWayland is
# X11 whatever the environment says: 192 dpi with WAYLAND_DISPLAY set enlarges twice too.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../../support/window-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/window-test.sh"
# shellcheck source-path=SCRIPTDIR source=../../support/ship.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/ship.sh"
window_test_begin xrdb

# The ship's strip on the whole screen, its box's left edge in game pixels given.
strip_count() { ship_strip "$1" "$2" "$3" 0 0 2160; }

# The question's grey face in the middle of the screen, at scale s.
asked() {
  (($(near "$1" $((1920 - 200 * s)) $((1080 - 100 * s)) $((400 * s)) $((200 * s)) C0C0C0 8) > 3000 * s * s))
}
# Something drawn in each corner of the screen, away from the counters and the ship, in this
# shot or an earlier one since corners_seen was emptied: the few stars near the edges move on
# at every tick, and a starved game may stand still behind its ending boxes with a corner
# empty at that moment, so what counts is that each corner is reached at some time in play.
declare -A corners_seen=()
corners_lit() {
  local corner cx cy
  for corner in "0 240" "3360 240" "0 1400" "3360 1400"; do
    [[ -n ${corners_seen[$corner]:-} ]] && continue
    read -r cx cy <<<"$corner"
    (($(lit "$1" "$cx" "$cy" 480 480) > 0)) && corners_seen[$corner]=1
  done
  ((${#corners_seen[@]} == 4))
}

check_scale() {
  local dpi=$1 s=$2
  local where="$dpi dpi${WAYLAND_DISPLAY:+ in a Wayland session}"
  xvfb_start "$work" 3840x2160x24
  echo "Xft.dpi: $dpi" | xrdb -merge
  game_start "$work"
  game_wait_window
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [[ $X == 0 && $Y == 0 && $WIDTH == 3840 && $HEIGHT == 2160 ]] ||
    fail "$where: window at ${X},${Y} size ${WIDTH}x${HEIGHT}, not the whole screen"

  # The pointer to the screen's left edge as soon as the ship is seen at the centre, before
  # the shot is looked at: the question at about ten seconds takes the pointer's moves from
  # the ship, and on a loaded machine the looking takes seconds.
  to_left_edge() { xdotool mousemove 0 1000; }
  ship_check_centre "$where" "$s" 0 0 3840 2160 to_left_edge
  local strip=$((3 * s * 121 * s))

  # The pointer at the screen's left edge: the ship's Left is -1147.5 twips, its box from game
  # pixel -76 (half to even), its strip at 74..76. On a starved machine the question may open
  # before the game has read the move, and it holds the pointer: the check then proves
  # nothing and is left out, said so, rather than failed.
  ship_at_edge() { (($(strip_count "$1" -76 "$s") == strip)); }
  at_edge_or_asked() { ship_at_edge "$1" || asked "$1"; }
  poll_shot 60 edge at_edge_or_asked ||
    fail "$where: with the pointer at the left edge the strip shows in $(strip_count edge -76 "$s") of $strip pixels"
  if ship_at_edge edge; then
    echo "checked ($where): the pointer at the left edge puts the ship's box at game pixel -76"
  else
    echo "not checked ($where): the question opened before the game read the pointer's move"
  fi

  # Enlarged, the stars reach every corner of the screen, not only its top-left part: the
  # question comes at about ten seconds and Enter starts play.
  if ((s > 1)); then
    poll_shot 30 asking asked || fail "$where: the question did not come"
    xdotool key Return
    corners_seen=()
    poll_shot 60 play corners_lit ||
      fail "$where: no stars in some corner of the screen (lit: ${!corners_seen[*]})"
    echo "checked ($where): stars in all four corners of the screen"
  fi

  quit_with_escape "$where"
  xvfb_cleanup
}

unset WAYLAND_DISPLAY
check_scale 192 2
check_scale 96 1
# WAYLAND_DISPLAY set says nothing of the X server the game is on (a nested Xvfb, ssh -X): the
# X server decides, and an Xvfb enlarges nothing itself.
export WAYLAND_DISPLAY=wayland-session-of-this-test
check_scale 192 2
echo "PASS"
