#!/usr/bin/env bash
# Tier: window
# The real program started as launchers and shells start it, its standard streams not what a
# terminal gives: descriptors 0, 1 and 2 closed (as some launchers and service managers start
# programs), and stderr a pipe whose reader goes after the first line (`zennovar 2>&1 | head
# -n 1`). In both the game writes its report of the window and of each box to stderr
# (ZEN_REPORT_MESSAGES=1). Each case must show the intro and then the question (its second line
# of stderr), take Enter, and end at Esc with status 0: not hang on an X connection that took
# descriptor 2 and received the lines, not die of SIGPIPE at the second line.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../support/window-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window-test.sh"
window_test_begin head mkfifo

say() { echo "checked: $*"; }
# The question's face, centred on the 1024x768 screen (as whole-game.test.sh has it), and the
# lower part of the title picture, lit in the intro.
face=(410 360 160 68)
asked() { (($(count "$1" "${face[@]}" C0C0C0) > 6000)); }
answered() { (($(count "$1" "${face[@]}" C0C0C0) < 50)); }
intro_drawn() { (($(lit "$1" 600 560 424 208) > 40000)); }

# Fails, saying WHAT was not seen and, where the game has ended meanwhile, its status.
missed() {
  if ! kill -0 "$game_pid" 2>/dev/null && game_wait_end 0; then
    fail "$1 (the game had ended, with status $game_status)"
  fi
  fail "$1"
}

# One case: NAME and how the game's descriptors are set up (a function that starts the game in
# the background with them, its pid in game_pid).
run_case() {
  local name=$1 start=$2
  xvfb_start "$work" 1024x768x24
  game_started_us=${EPOCHREALTIME//[!0-9]/}
  "$start"
  game_wait_window
  poll_shot 60 "$name-intro" intro_drawn || missed "$name: the intro was not drawn within 60 s"
  poll_shot 60 "$name-asked" asked || missed "$name: the question did not come within 60 s"
  kill -0 "$game_pid" 2>/dev/null || missed "$name: the game ended when it showed the question"
  xdotool key Return
  poll_shot 30 "$name-answered" answered || missed "$name: the question stays after Enter"
  # Each Esc takes an ending's box that play may have opened by now, or ends the game.
  local presses=0
  while kill -0 "$game_pid" 2>/dev/null && ((presses < 120)); do
    xdotool key Escape 2>/dev/null || true
    presses=$((presses + 1))
    sleep 0.5
  done
  game_wait_end 30 || fail "$name: the game still runs after $presses presses of Esc"
  ((game_status == 0)) || fail "$name: the game ended with status $game_status"
  say "$name: the intro, the question, Enter, and Esc with status 0 ($presses presses)"
  xvfb_cleanup
}

common_env=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
  ZEN_REPORT_MESSAGES=1)

start_closed() {
  (cd "$work" && exec env "${common_env[@]}" "$ZEN_BIN" 0<&- 1>&- 2>&-) &
  game_pid=$!
}

start_gone_reader() {
  rm -f "$work/stderr.fifo" "$work/first-line"
  mkfifo "$work/stderr.fifo"
  head -n 1 <"$work/stderr.fifo" >"$work/first-line" &
  reader_pid=$!
  (cd "$work" && exec env "${common_env[@]}" "$ZEN_BIN" >/dev/null 2>"$work/stderr.fifo") &
  game_pid=$!
}

run_case closed start_closed

reader_pid=""
run_case gone-reader start_gone_reader
wait "$reader_pid" || true
[[ $(cat "$work/first-line") == 'zennovar: window loaded' ]] ||
  fail "gone-reader: the reader's one line was '$(cat "$work/first-line")'"
say "gone-reader: the reader had the first line, 'zennovar: window loaded', and went"
echo "2 passed, 0 failed"
