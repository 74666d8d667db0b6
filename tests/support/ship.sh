# shellcheck shell=bash
# shellcheck disable=SC2154  # xvfb_work is xvfb.sh's
# The ship as the game puts it at the start, read from a screenshot of xvfb.sh: its box of
# 153x121 game pixels at the bottom centre of the game's screen, the picture in its first 150
# columns and the desktop's colour in the last 3, each game pixel S x S screen pixels. The
# game's screen is a monitor at OX,OY of W x H screen pixels. Source it after xvfb.sh.
#
#   ship_strip NAME LEFT S OX OY H      how many pixels of the strip show the desktop colour,
#                                       the box's left edge at game pixel LEFT
#   ship_check_centre WHERE S OX OY W H [THEN]
#                                       screenshots "centre" until the ship stands at the
#                                       bottom centre, then runs THEN (a move that must not
#                                       wait for the looking), then checks the box's right and
#                                       top edges and its S x S blocks; fails otherwise

ship_desktop=3A6EA5

ship_strip() {
  local name=$1 left=$2 s=$3 ox=$4 oy=$5 h=$6
  count "$name" $((ox + (left + 150) * s)) $((oy + h - 121 * s)) $((3 * s)) $((121 * s)) "$ship_desktop"
}

ship_check_centre() {
  local where=$1 s=$2 ox=$3 oy=$4 w=$5 h=$6 then=${7:-}
  # Load put the ship's Left at half the screen less half its 2295 twips: (w / s / 2 - 76.5)
  # game pixels, the half going to the even neighbour.
  local strip=$((3 * s * 121 * s)) left=$((w / s / 2 - 77))
  ((left % 2 == 0)) || left=$((left + 1))
  # shellcheck disable=SC2317  # called by poll_shot
  _ship_at_centre() { (($(ship_strip "$1" "$left" "$s" "$ox" "$oy" "$h") == strip)); }
  poll_shot 60 centre _ship_at_centre ||
    fail "$where: the ship's strip at game pixel $left shows $ship_desktop in $(ship_strip centre "$left" "$s" "$ox" "$oy" "$h") of $strip pixels"
  [[ -z $then ]] || "$then"
  local box_x=$((ox + left * s)) box_y=$((oy + h - 121 * s)) box_w=$((153 * s)) box_h=$((121 * s))
  (($(count centre $((box_x + box_w)) "$box_y" 4 "$box_h" "$ship_desktop") == 0)) ||
    fail "$where: the desktop colour goes on right of the ship's ${box_w}-pixel box"
  (($(count centre "$box_x" $((box_y - 4)) "$box_w" 4 "$ship_desktop") == 0)) ||
    fail "$where: the desktop colour goes on above the ship's ${box_h}-pixel box"
  echo "checked ($where): the ship's box is ${box_w}x${box_h} at ${box_x},${box_y}"
  # Enlarged by nearest-pixel sampling: every s x s block of the ship is one colour.
  convert "$xvfb_work/centre.png" -crop "${box_w}x${box_h}+${box_x}+${box_y}" +repage "$xvfb_work/ship.png"
  convert "$xvfb_work/ship.png" -sample "$((100 / s))%" -sample "$((100 * s))%" "$xvfb_work/resampled.png"
  local differ
  differ=$(compare -metric AE "$xvfb_work/ship.png" "$xvfb_work/resampled.png" null: 2>&1 || true)
  [[ $differ == 0 ]] || fail "$where: $differ pixels of the ship are not in ${s}x${s} blocks"
}
