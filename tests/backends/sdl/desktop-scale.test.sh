#!/usr/bin/env bash
# Tier: window
# The real program on a 3840x2160 Xvfb whose desktop is set to 200 % (Xft.dpi 192, loaded with
# xrdb): the game works on 1920x1080 at 15 twips a pixel and every frame is enlarged twice with
# nearest-pixel sampling, so the ship's box is 306x242 pixels at the bottom centre, the pointer
# at the left edge puts its Left at -1147.5 twips, and the stars reach every corner of the
# screen. The same screen at 96 dpi shows the game one to one, as before: the ship's box
# 153x121 at the bottom centre and under the pointer; so does 192 dpi in a Wayland session.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../../support/window-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/window-test.sh"
window_test_begin xrdb
desktop=3A6EA5

# The ship's desktop-coloured strip: the last 3 of its box's 153 columns, all 121 rows, each
# game pixel s x s screen pixels. Its box's left edge in game pixels is given.
strip_count() {
  local name=$1 box_left=$2 s=$3
  count "$name" $(((box_left + 150) * s)) $(((1080 * 2 / s - 121) * s)) $((3 * s)) $((121 * s)) "$desktop"
}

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

  # Load put the ship at the bottom centre of a screen 3840 / s game pixels wide: its Left is
  # half the screen less half its 2295 twips, its box 153 x 121 game pixels.
  local game_width=$((3840 / s)) strip=$((3 * s * 121 * s))
  # (game_width / 2 - 76.5) game pixels, the half going to the even neighbour.
  local centre_left=$((game_width / 2 - 77))
  ((centre_left % 2 == 0)) || centre_left=$((centre_left + 1))
  ship_at_centre() { (($(strip_count "$1" "$centre_left" "$s") == strip)); }
  poll_shot 60 centre ship_at_centre ||
    fail "$where: the ship's strip at game pixel $centre_left shows $desktop in $(strip_count centre "$centre_left" "$s") of $strip pixels"
  # The pointer to the screen's left edge at once, and the centre's shot looked at only then:
  # the question at about ten seconds takes the pointer's moves from the ship, and on a loaded
  # machine the looking takes seconds.
  xdotool mousemove 0 1000
  local box_x=$((centre_left * s)) box_y=$((2160 - 121 * s)) box_w=$((153 * s)) box_h=$((121 * s))
  (($(count centre $((box_x + box_w)) "$box_y" 4 "$box_h" "$desktop") == 0)) ||
    fail "$where: the desktop colour goes on right of the ship's ${box_w}-pixel box"
  (($(count centre "$box_x" $((box_y - 4)) "$box_w" 4 "$desktop") == 0)) ||
    fail "$where: the desktop colour goes on above the ship's ${box_h}-pixel box"
  echo "checked ($where): the ship's box is ${box_w}x${box_h} at ${box_x},${box_y}"
  # Enlarged by nearest-pixel sampling: every s x s block of the ship is one colour.
  convert "$xvfb_work/centre.png" -crop "${box_w}x${box_h}+${box_x}+${box_y}" +repage "$work/ship.png"
  convert "$work/ship.png" -sample "$((100 / s))%" -sample "$((100 * s))%" "$work/resampled.png"
  local differ
  differ=$(compare -metric AE "$work/ship.png" "$work/resampled.png" null: 2>&1 || true)
  [[ $differ == 0 ]] || fail "$where: $differ pixels of the ship are not in ${s}x${s} blocks"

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
# In a Wayland session the compositor enlarges what XWayland shows: the game does not again.
export WAYLAND_DISPLAY=wayland-session-of-this-test
check_scale 192 1
echo "PASS"
