#!/usr/bin/env bash
# Tier: window
# A whole game in a real window, played with xdotool as a player would, on a 1024x768 Xvfb:
# the intro shows the title picture, the instructions, the counters and the ship at the bottom
# centre; the pointer moves the ship; the question comes at about ten seconds and not before;
# Enter answers it, the title picture goes and the stars fill the screen; the pointer still
# steers the ship in play; Esc ends the program at once with status 0. Every check reads pixels
# at places the layout fixes (15 twips to a pixel) and says what it saw.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
xvfb_require_tools
: "${ZEN_BIN:?the game}"
: "${ZEN_SOURCE_DIR:?the source tree, for the sound files}"

work=$(mktemp -d)
# ZEN_SHOTS_DIR keeps the screenshots, to look at what a check saw.
keep_shots() { [[ -z ${ZEN_SHOTS_DIR:-} ]] || { mkdir -p "$ZEN_SHOTS_DIR" && cp "$work"/*.png "$ZEN_SHOTS_DIR"/; }; }
trap 'xvfb_cleanup; keep_shots || true; rm -rf "$work"' EXIT
xvfb_start "$work" 1024x768x24
# All three sound files, so that no missing-file message covers the screen or eats a key.
for file in zennovar.dat zennova1.dat zennova2.dat; do
  cp "$ZEN_SOURCE_DIR/data/$file" "$work/" || fail "no $file in $ZEN_SOURCE_DIR/data"
done

say() { echo "checked: $*"; }
# lit and near over a geometry held as one word, "X Y W H".
lit_in() { local g; read -ra g <<<"$2"; lit "$1" "${g[@]}"; }
grey_in() { local g; read -ra g <<<"$2"; near "$1" "${g[@]}" C0C0C0 8; }

# The layout in pixels. Logo's box (8280, 5880, 545 x 385) is cut by the screen to
# 552..1023 x 392..767; its lower right holds the Earth and the spaceplane, and no falling
# object reaches there in the first second of play.
logo_lower=(600 560 424 208)
label6=(584 320 473 41)
counters=("Label2 24 8 65 17" "Label1 96 8 17 17" "Label3 128 8 137 17" "Label4 248 8 17 17")
# gg's box is 153 x 121 px with its top at 9705 twips = 647 px. Its left is the pointer's x
# less half its 2295 twips, a half pixel that goes to the even neighbour: at the start and
# under a pointer at 512 it is 6532.5 twips = 436 px, so the box spans 436..588, the picture
# 436..585 and the desktop-coloured strip 586..588; under a pointer at 200 the strip is at
# 274..276, at 800 it is at 874..876.
desktop=3A6EA5
strip_rows=121
strip() { count "$1" "$2" 647 3 "$strip_rows" "$desktop"; }
# The part of the ship left of Logo's box, which covers the rest of it during the intro.
ship_left_part=(440 650 110 115)
# The question's face, centred on the screen, left of where Label6 begins.
face=(410 360 160 68)
# Regions on no element and in no falling object's way during the first second of play:
# black throughout the intro.
star_regions=("0 40 256 280" "256 40 280 280" "0 320 256 300" "256 320 140 300" "0 620 420 148")

game_start "$work"
game_wait_window
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $X == 0 && $Y == 0 && $WIDTH == 1024 && $HEIGHT == 768 ]] ||
  fail "window at ${X},${Y} size ${WIDTH}x${HEIGHT}, not the whole 1024x768 screen"
say "the window covers the screen: ${WIDTH}x${HEIGHT} at ${X},${Y}"

# --- The intro ---------------------------------------------------------------------------
# On a heavily loaded machine a check of the intro may come only after the question has opened,
# which covers the middle and holds the pointer: the intro's checks then prove nothing, and the
# ones left are skipped rather than failed.
intro_late=0
question_open() { (($(count "$1" "${face[@]}" C0C0C0) > 6000)); }
late_or_fail() {
  local name=$1
  shift
  question_open "$name" || fail "$@"
  intro_late=1
  say "the question opened at $(since_start_ms) ms, before this check of the intro: $*"
}
intro_shows() {
  local s=$1
  logo_lit=$(lit "$s" "${logo_lower[@]}")
  logo_blue=$(near "$s" "${logo_lower[@]}" 3070C0 20)
  logo_white=$(near "$s" "${logo_lower[@]}" FFFFFF 12)
  label6_lit=$(lit "$s" "${label6[@]}")
  label6_grey=$(near "$s" "${label6[@]}" C0C0C0 10)
  counters_grey=""
  local counter name geometry
  for counter in "${counters[@]}"; do
    read -r name geometry <<<"$counter"
    counters_grey+="$name:$(grey_in "$s" "$geometry") "
  done
  ship_lit=$(lit "$s" "${ship_left_part[@]}")
  face_now=$(count "$s" "${face[@]}" C0C0C0)
  stars_before=0
  local region
  for region in "${star_regions[@]}"; do stars_before=$((stars_before + $(lit_in "$s" "$region"))); done
  ((logo_lit > 40000 && logo_blue > 8000 && logo_white > 1000)) || return 1
  ((label6_lit > 1000 && label6_grey > 100)) || return 1
  [[ ! $counters_grey =~ :[0-4]\  ]] || return 1
  ((ship_lit > 3000 && face_now == 0 && stars_before == 0))
}
poll_shot 30 intro intro_shows ||
  late_or_fail intro "intro at $(since_start_ms) ms: Logo lit $logo_lit blue $logo_blue" \
    "white $logo_white, Label6 lit $label6_lit grey $label6_grey, counters grey $counters_grey," \
    "ship $ship_lit, face $face_now, star regions $stars_before"
((intro_late)) || say "intro at $(since_start_ms) ms: Logo's Earth and plane (600..1023 x 560..767): $logo_lit" \
  "of 88192 px lit, $logo_blue Earth-blue, $logo_white white"
((intro_late)) || say "Label6 at 584,320 473x41: $label6_lit px lit, $label6_grey light grey"
((intro_late)) ||
  say "counters' light grey text px (Label2 24,8; Label1 96,8; Label3 128,8; Label4 248,8): $counters_grey"
((intro_late)) ||
  say "the ship left of Logo (440..549 x 650..764): $ship_lit px lit; no message box; the star regions black"

# The pointer moves the ship along the bottom during the intro too.
xdotool mousemove 200 700
at_200() {
  strip_200=$(strip "$1" 274)
  centre_lit=$(lit "$1" "${ship_left_part[@]}")
  ((strip_200 == 3 * strip_rows && centre_lit == 0))
}
((intro_late)) || poll_shot 30 pointer-200 at_200 ||
  late_or_fail pointer-200 "pointer at 200: strip 274..276 has $strip_200 desktop px," \
    "the centre $centre_lit lit"
((intro_late)) || say "pointer at x=200: gg's strip at 274..276 x 647..767 all $strip_200 px #$desktop; the centre is black"
xdotool mousemove 512 700
at_512() {
  strip_200=$(strip "$1" 274)
  ship_lit=$(lit "$1" "${ship_left_part[@]}")
  ((strip_200 == 0 && ship_lit > 3000))
}
((intro_late)) || poll_shot 30 pointer-512 at_512 ||
  late_or_fail pointer-512 "pointer at 512: strip 274..276 still has $strip_200 desktop px," \
    "the centre $ship_lit lit"
((intro_late)) || say "pointer at x=512: the ship is back at the bottom centre ($ship_lit px lit), none left at 274"

# --- The question --------------------------------------------------------------------------
# Timer6 asks at its second tick, 10 s after the window was made: not at 5, 6 or 7 s. The game's
# clock starts after game_start, so a screenshot finished before 9.5 s since then was taken
# before the question was due; on a loaded machine one may come later and then proves nothing.
for t_ms in 5000 6000 7000; do
  while (($(since_start_ms) < t_ms)); do sleep 0.05; done
  shot "quiet-$t_ms"
  taken_ms=$(since_start_ms)
  if ((taken_ms >= 9500)); then
    say "the screenshot for $t_ms ms came only at $taken_ms ms: not a check"
    continue
  fi
  face_now=$(count "quiet-$t_ms" "${face[@]}" C0C0C0)
  ((face_now < 50)) || fail "a message box is already open at $taken_ms ms ($face_now face px)"
  say "no message box at $taken_ms ms (the face region 410..569 x 360..427 has no #C0C0C0)"
done

asked() {
  face_now=$(count "$1" "${face[@]}" C0C0C0)
  ((face_now > 6000))
}
poll_shot 60 asking asked ||
  fail "no message box in the middle of the screen by $(since_start_ms) ms ($face_now face px)"
asked_ms=$(since_start_ms)
((asked_ms >= 9000)) || fail "the question came at $asked_ms ms, before the second 5 s tick"
say "the question is open at $asked_ms ms: $face_now of 10880 px of the face region are #C0C0C0"

# --- Play ----------------------------------------------------------------------------------
# The pointer goes to 800 in the same breath as Enter: the game reads both before its timers'
# first ticks, so no ending can come first and take the input, however slow this machine or
# its screenshots are. (The bomb's first pass would hit the centred ship after 0.2 s.)
xdotool key Return mousemove 800 700
answered() {
  face_now=$(count "$1" "${face[@]}" C0C0C0)
  logo_lit=$(lit "$1" "${logo_lower[@]}")
  logo_blue=$(near "$1" "${logo_lower[@]}" 3070C0 20)
  strip_874=$(strip "$1" 874)
  strip_586=$(strip "$1" 586)
  # Logo's lower part shows 64506 px lit, 19200 of them Earth-blue, in the intro; in play the
  # stars grow there and the comet's blue tail may pass, so gone means under half of either.
  # A falling box may pass over the strip in one frame: another shot shows it whole again.
  ((face_now < 50 && logo_lit < 32000 && logo_blue < 9600 && strip_874 >= 3 * strip_rows - 30 &&
    strip_586 < 10))
}
after_enter_failed() {
  fail "after Enter with the pointer at 800: $face_now face px of the question; Logo's lower" \
    "part $logo_lit px lit, $logo_blue Earth-blue; gg's strip at 874..876 shows #$desktop in" \
    "$strip_874 of $((3 * strip_rows)) px, at 586..588 in $strip_586"
}
# The game's own report of its boxes: an ending shown after the question was answered.
ending_shown() {
  sed -n '/^zennovar: message [0-9]* dismissed$/,$p' "$game_report" | grep ' shown: ' >/dev/null
}
no_ending_yet() { ! ending_shown; }
# The game says when it took the answer; only the frames after that can show play. They are
# looked for in shots taken back to back, 2 s at a time, until one shows play whole or an
# ending has come: the first ending cannot come before 2.9 s of play.
game_wait_line "$game_report" 60 "the question's dismissal after Enter" -x \
  'zennovar: message 1 dismissed'
say "the game reports the question dismissed after Enter"
if burst_shot 2 playing answered no_ending_yet; then
  say "after Enter: Logo is gone (its lower part $logo_lit px lit, $logo_blue Earth-blue)"
  say "pointer at x=800 in play: gg's strip at 874..876 has $strip_874 px #$desktop, $strip_586 at 586"
elif ending_shown; then
  # A starved machine took no shot between the answer and the first ending, whose boxes now
  # stand in the middle: the ship's place is still seen on the last shot, below the boxes.
  ((strip_874 >= 3 * strip_rows - 30 && strip_586 < 10)) || after_enter_failed
  echo "not checked: Logo gone and no box in play (an ending came before a shot of play;" \
    "$face_now face px)"
  say "pointer at x=800 in play: gg's strip at 874..876 has $strip_874 px #$desktop, $strip_586 at 586"
else
  after_enter_failed
fi

stars_fill() {
  star_counts=""
  local region n filled=0
  for region in "${star_regions[@]}"; do
    n=$(lit_in "$1" "$region")
    star_counts+="$n "
    ((n >= 5)) && filled=$((filled + 1))
  done
  ((filled == ${#star_regions[@]}))
}
poll_shot 30 stars stars_fill || fail "the stars do not fill the screen: lit px per region $star_counts"
say "stars in every region that was black in the intro, lit px: $star_counts"

# --- Esc -----------------------------------------------------------------------------------
# Whatever ending message play has opened by now, Esc takes the top one, and dismissing an
# ending ends the program; with none open, Esc ends it itself.
xdotool key Escape
game_wait_end 30 || fail "the game still runs 30 s after Esc"
((game_status == 0)) || fail "the game ended with status $game_status"
say "Esc ended the program with status 0"
echo "PASS"
