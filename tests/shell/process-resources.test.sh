#!/usr/bin/env bash
# Tier: window
# The real program where the machine gives it less than a desktop does: an X server without
# GLX, a GL driver that cannot be loaded, an address space limited to 1 GB and to 300 MB
# (ulimit -v), and, in every case, the threads it starts. Each case must show the intro, say
# on stderr in one line that it draws with the software renderer where OpenGL cannot be made or
# is not tried (and say nothing else of its own but its reports), start no more threads than
# its sound needs (the sound device's and the soundfont's loading one: no pool of a thread per
# core while the soundfont loads), and end at Esc with status 0: not end in an X error, nor die
# of SIGSEGV inside the GL driver. The threads are counted as they are made (strace), since the
# soundfont's load and any pool it starts may be over before a look at /proc finds them.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../support/window-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window-test.sh"
window_test_begin strace

say() { echo "checked: $*"; }
# The lower part of the title picture, lit in the intro on the 1024x768 screen.
intro_drawn() { (($(lit "$1" 600 560 424 208) > 40000)); }
# The threads the game may start: the sound device's and the soundfont's loading thread.
threads_allowed=2
software='drawing with the software renderer$'

# The game under the case's address-space limit, with strace attached before it runs a single
# instruction of its own, every thread it makes written to $work/NAME.threads. The tracer is
# strace's detached grandchild (-D): the game stays this shell's child, and the tracer ends
# with it.
start_traced() {
  local name=$1 limit_kb=$2
  shift 2
  rm -f "$work/$name.threads" "$work/stderr"
  game_started_us=${EPOCHREALTIME//[!0-9]/}
  (
    cd "$work"
    ulimit -v "$limit_kb"
    # LeakSanitizer cannot work under ptrace, and would end a sanitized build with status 1.
    exec strace -D -f -q -e trace=clone,clone3 -e signal=none -o "$work/$name.threads" \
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
  game_pid_ended=$game_pid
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
  # The tracer writes the game's end last, once it has written all before it.
  local waited=0
  until grep -q "^$game_pid_ended +++ exited with " "$work/$name.threads" 2>/dev/null; do
    ((++waited < 600)) || fail "$name: strace did not finish its record of the game"
    sleep 0.05
  done
  count=$(grep -c 'CLONE_THREAD' "$work/$name.threads" || true)
  ((count <= threads_allowed)) ||
    fail "$name: the game started $count threads, more than its sound's $threads_allowed"
  say "$name: the intro, ${lines:-nothing of its own}, $count threads started, Esc with status 0"
  xvfb_cleanup
  xvfb_args=()
}

# The software renderer named, as the other window tests have it: no GL driver's threads.
named='SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0'
# The other cases name none: the renderer is the game's choice, as a player gets it.
run_case software-named unlimited '' "$named" ''
run_case no-glx unlimited '-extension GLX' '' \
  "^zennovar: no accelerated renderer \(.+\): $software"
run_case no-gl-driver unlimited '' "LIBGL_DRIVERS_PATH=$work/no-drivers" \
  "^zennovar: no accelerated renderer \(.+\): $software"

# A build with AddressSanitizer reserves terabytes for its shadow and cannot start under any
# such limit; the cases above have been checked, these are not.
if ! (ulimit -v 1048576 && exec "$ZEN_BIN" --version) >/dev/null 2>"$work/limited"; then
  echo "SKIP: under an address-space limit this build of the game does not start" \
    "($(head -n 1 "$work/limited")); the limits' cases were not run"
  exit 77
fi
run_case limited-1g 1048576 '' '' \
  "^zennovar: the address space is limited to 1024 MB: $software"
run_case limited-300m 307200 '' '' \
  "^zennovar: the address space is limited to 300 MB: $software"
echo "5 passed, 0 failed"
