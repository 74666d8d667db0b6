#!/usr/bin/env bash
# Tier: window
# The real program's timing report (ZEN_REPORT_TICKS=1): a line for every second of the loop's
# clock with the star timer's ticks in it, none during the intro, the question's line standing
# after the tenth second, and in play no more ticks in a second than the timer's 10 ms grid
# holds (how many fewer a loaded machine gives is not judged here; the browser test measures
# the rate).
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../support/window-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window-test.sh"
window_test_begin
game_render_env+=(ZEN_REPORT_TICKS=1)

xvfb_start "$work"
game_start "$work"
game_wait_window

question='^zennovar: message 1 shown: Zennovar: Нажмите ОК как будете готовы\.$'
game_wait_line "$game_report" 120 "the question" -E "$question"
# The seconds before the question: 0, 1, 2... in order, each without a star tick, and at least
# ten of them, as the question comes with the second tick of the 5 s intro timer.
before=$(sed -n "0,/$question/p" "$game_report" | grep -E '^zennovar: second ' || true)
seconds=$(grep -c . <<<"$before" || true)
((seconds >= 10)) || fail "the question came after $seconds seconds of the loop's clock"
expected=$(for ((s = 0; s < seconds; s++)); do echo "zennovar: second $s: 0 ticks of Timer1"; done)
[[ $before == "$expected" ]] || fail "the intro's seconds: $before"

xdotool key Return
counted() { grep -cE '^zennovar: second [0-9]+: [1-9][0-9]* ticks of Timer1$' "$game_report" || true; }
deadline=$((SECONDS + 120))
until (($(counted) >= 3)); do
  ((SECONDS < deadline)) || fail "no three seconds of play with star ticks within 120 s"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before three seconds of play"
  sleep 0.1
done
game_escape || fail "Esc did not end the game"
# The timer keeps to its 10 ms grid: a second holds its own 100 ticks, and at most one more,
# that of the second before's last 10 ms taken late, after the second had turned.
while read -r _ _ second count _; do
  ((count <= 101)) || fail "$count star ticks in second ${second%:}: more than the 10 ms grid holds"
done < <(grep -E '^zennovar: second ' "$game_report")
lines=$(grep -E '^zennovar: second ' "$game_report" | grep -c . || true)
last=$(grep -E '^zennovar: second ' "$game_report" | tail -n 1 | cut -d' ' -f3)
[[ $last == "$((lines - 1)):" ]] || fail "the seconds are not one line each, in order: $lines lines, last $last"
echo "ticks in play: $(grep -E '^zennovar: second [0-9]+: [1-9]' "$game_report" | cut -d' ' -f3,4 | tr '\n' ' ')"
echo "1 passed, 0 failed"
