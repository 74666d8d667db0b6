# shellcheck shell=bash
# Sourced by the tests of the game given less than a desktop (tests/shell/process-resources.test.sh,
# address-space-limit.test.sh): run_case NAME LIMIT XVFB-ARGS ENVIRONMENT EXPECTED runs one.
# shellcheck source-path=tests/support  # window-test.sh, from the repository's top
source "$(dirname "${BASH_SOURCE[0]}")/window-test.sh"
window_test_begin strace

say() { echo "checked: $*"; }
# The lower part of the title picture, lit in the intro on the 1024x768 screen.
intro_drawn() { (($(lit "$1" 600 560 424 208) > 40000)); }
# The threads the game may start: the sound device's and the soundfont's loading thread.
threads_allowed=2
# shellcheck disable=SC2034  # read by the sourcing tests' expected lines
software='drawing with the software renderer$'

# The game under the case's address-space limit, with strace attached before it runs a single
# instruction of its own, every thread it makes written to $work/NAME.threads. strace is the
# game's parent: it ends with the game's status once its record is whole, and hands a SIGTERM
# from the cleaning up on to the game it started.
start_traced() {
  local name=$1 limit_kb=$2
  shift 2
  rm -f "$work/$name.threads" "$work/stderr"
  game_started_us=${EPOCHREALTIME//[!0-9]/}
  (
    cd "$work" || exit
    ulimit -v "$limit_kb"
    # LeakSanitizer cannot work under ptrace, and would end a sanitized build with status 1.
    exec strace -f -q -e trace=clone,clone3 -e signal=none -o "$work/$name.threads" \
      env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@" \
      SDL_AUDIODRIVER=dummy ZEN_REPORT_MESSAGES=1 "$ZEN_BIN" >"$work/stdout" 2>"$work/stderr"
  ) &
  game_pid=$!
  game_report=$work/stderr
}

# The game's own lines on stderr but its reports of the window and of the message boxes.
own_lines() {
  grep '^zennovar: ' "$work/stderr" | grep -vE '^zennovar: (window loaded|message [0-9]+ (shown|dismissed))' ||
    true
}

# A case: NAME, the address-space limit (kB or "unlimited"), Xvfb's extra arguments (one word),
# the game's environment (one word, entries split at spaces), the one line it must say of its
# own (an extended regular expression; empty: none).
run_case() {
  local name=$1 limit_kb=$2 server=$3 environment=$4 expected=$5
  local -a game_env
  read -ra xvfb_args <<<"$server"
  read -ra game_env <<<"$environment"
  xvfb_start "$work" 1024x768x24
  start_traced "$name" "$limit_kb" "${game_env[@]}"
  game_wait_window
  game_wait_line "$work/stderr" 60 "$name: its report of the window" -Fx 'zennovar: window loaded'
  poll_shot 60 "$name-intro" intro_drawn || fail "$name: the intro was not drawn within 60 s"
  game_escape || fail "$name: the game did not end at Esc"
  ((game_status == 0)) || fail "$name: the game ended with status $game_status"
  local lines count
  lines=$(own_lines)
  if [[ -z $expected ]]; then
    [[ -z $lines ]] || fail "$name: the game said: $lines"
  else
    count=$(grep -c . <<<"$lines" || true)
    [[ $count == 1 && $lines =~ $expected ]] ||
      fail "$name: the game said ${count} lines of its own, not one like '$expected': $lines"
  fi
  count=$(grep -c 'CLONE_THREAD' "$work/$name.threads" || true)
  ((count <= threads_allowed)) ||
    fail "$name: the game started $count threads, more than its sound's $threads_allowed"
  say "$name: the intro, ${lines:-nothing of its own}, $count threads started, Esc with status 0"
  xvfb_cleanup
  xvfb_args=()
}

