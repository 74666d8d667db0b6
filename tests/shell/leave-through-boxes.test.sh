#!/usr/bin/env bash
# Tier: window
# Leaving at Esc a game that was left asking and then starved. The question, unanswered, opens
# again every 5 s, so four of them stand; then the game gets no time at all (stopped) while three
# Esc presses are made, the way a loaded machine holds it, and reads them all at once when it
# runs again. Each press takes one question and none ends the game while a box is open; the
# presses that follow take the rest, and the game ends with status 0 once none is left.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../support/window-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window-test.sh"
window_test_begin

stopped=""
_leave_end() {
  # A game left stopped would never end when the trap kills it.
  [[ -n $stopped && -n $game_pid ]] && kill -CONT "$game_pid" 2>/dev/null
  _window_test_end
}
trap _leave_end EXIT

xvfb_start "$work"
game_start "$work"
game_wait_window

# The questions' report lines, at about 10, 15, 20 and 25 s.
game_wait_line "$game_report" 120 "four questions open" \
  '^zennovar: message 4 shown: Zennovar: Нажмите ОК как будете готовы\.$'
(($(game_dismissals) == 0)) || fail "a box was dismissed before any key was pressed"

# Every press is counted; once three have been made to the stopped game, it runs again.
presses=$work/presses
: >"$presses"
xdotool() {
  [[ " $* " == *" key Escape "* ]] && echo press >>"$presses"
  command xdotool "$@"
}
kill -STOP "$game_pid"
stopped=yes
(
  until (($(wc -l <"$presses") >= 3)); do sleep 0.05; done
  kill -CONT "$game_pid"
) &
resumer=$!

game_escape || fail "the game did not end at Esc after its questions"
wait "$resumer"
stopped=""
((game_status == 0)) || fail "the game ended with status $game_status"
dismissed=$(game_dismissals)
((dismissed >= 4)) || fail "only $dismissed of the four questions were dismissed before the end"
echo "checked: $game_escape_presses Esc presses, $dismissed boxes dismissed, then the end (status 0)"
echo "PASS"
