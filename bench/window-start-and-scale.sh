#!/usr/bin/env bash
# Two whole-process measurements of the real program under Xvfb (software renderer, dummy
# audio), printed as "name value" lines; reports, never fails on a figure.
# 1. The first frame (ZEN_REPORT_FIRST_FRAME=1): the median and the spread of ZEN_STARTS starts
#    (default 15) of each build, the two builds interleaved start by start so that both see the
#    same load, on a 1024x768 screen with no window manager and under openbox.
# 2. The game's CPU in play on a 3840x2160 screen at 200 % (Xft.dpi 192, s = 2) against 96 dpi
#    (s = 1): cores used over ZEN_PLAY_SECONDS (default 20) of play with the pointer moving.
#   ZEN_OLD_BIN=build-old/zennovar ZEN_BIN=build-bench/zennovar bench/window-start-and-scale.sh
# Without ZEN_OLD_BIN only ZEN_BIN is measured.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source-path=SCRIPTDIR source=../tests/support/xvfb.sh
source "$root/tests/support/xvfb.sh"
# shellcheck source-path=SCRIPTDIR source=../tests/support/desktop.sh
source "$root/tests/support/desktop.sh"
xvfb_require_tools
: "${ZEN_BIN:?the game, built for release}"
new_bin=$ZEN_BIN
old_bin=${ZEN_OLD_BIN:-}
starts=${ZEN_STARTS:-15}
play_s=${ZEN_PLAY_SECONDS:-20}

work=$(mktemp -d)
trap 'wm_stop; xvfb_cleanup; rm -rf "$work"' EXIT
cp "$root"/data/*.dat "$work"/
export ZEN_REPORT_FIRST_FRAME=1

# "median min..max (p25..p75)" of the numbers given.
spread() {
  local -a v
  mapfile -t v < <(printf '%s\n' "$@" | sort -n)
  local n=${#v[@]}
  echo "${v[$((n / 2))]} ${v[0]}..${v[$((n - 1))]} (${v[$((n / 4))]}..${v[$((3 * n / 4))]})"
}

first_frames() {
  local where=$1 build
  local -a builds=(new) old_ms=() new_ms=()
  [[ -n $old_bin ]] && builds=(old new)
  xvfb_start "$work" 1024x768x24
  [[ $where == none ]] || wm_start "$where"
  for _ in $(seq 1 "$starts"); do
    for build in "${builds[@]}"; do
      [[ $build == old ]] && ZEN_BIN=$old_bin || ZEN_BIN=$new_bin
      game_start "$work"
      local ms
      ms=$(first_frame_ms "$work")
      [[ $build == old ]] && old_ms+=("$ms") || new_ms+=("$ms")
      game_escape || fail "the game did not end at Esc"
    done
  done
  wm_stop
  xvfb_cleanup
  [[ -z $old_bin ]] || echo "first_frame_ms_old_wm_$where $(spread "${old_ms[@]}")"
  echo "first_frame_ms_new_wm_$where $(spread "${new_ms[@]}")"
}

# Cores the game used over the play time: its user and system ticks over the wall clock.
play_cpu() {
  local dpi=$1 s=$2
  ZEN_BIN=$new_bin
  xvfb_start "$work" 3840x2160x24
  echo "Xft.dpi: $dpi" | xrdb -merge
  game_start "$work"
  game_wait_window
  # The question's grey face in the middle of the screen.
  asked() {
    (($(near "$1" $((1920 - 200 * s)) $((1080 - 100 * s)) $((400 * s)) $((200 * s)) C0C0C0 8) > 3000 * s * s))
  }
  poll_shot 40 asking asked || fail "the question did not come"
  xdotool key Return
  sleep 1
  local ticks0 ticks1 t0=${EPOCHREALTIME//[!0-9]/} t1 x=100
  ticks0=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
  local until=$((SECONDS + play_s))
  while ((SECONDS < until)); do
    xdotool mousemove "$x" 1800
    x=$(((x + 433) % 3800))
    sleep 0.5
  done
  ticks1=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
  t1=${EPOCHREALTIME//[!0-9]/}
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended during play"
  echo "play_cpu_cores_3840x2160_s$s $(awk -v t=$((ticks1 - ticks0)) -v hz="$(getconf CLK_TCK)" \
    -v us=$((t1 - t0)) 'BEGIN {printf "%.3f", t / hz / (us / 1e6)}')"
  game_escape || fail "the game did not end at Esc"
  xvfb_cleanup
}

first_frames none
if wm_available openbox; then first_frames openbox; fi
play_cpu 192 2
play_cpu 96 1
