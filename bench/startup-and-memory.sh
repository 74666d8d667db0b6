#!/usr/bin/env bash
# Whole-process figures of the real program under Xvfb (1024x768, software renderer, dummy
# audio): the time from starting the process to its first presented frame (the game reports
# the moment with ZEN_REPORT_FIRST_FRAME=1), over several starts, and the peak resident memory
# (VmHWM) after 20 s of play. Prints "name value" lines. Goals: the first frame within 200 ms,
# under 64 MB resident.
#   ZEN_BIN=build-bench/zennovar bench/startup-and-memory.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source-path=SCRIPTDIR source=../tests/support/xvfb.sh
source "$root/tests/support/xvfb.sh"
xvfb_require_tools
: "${ZEN_BIN:?the game, built for release}"
starts=${ZEN_STARTS:-7}
play_s=${ZEN_PLAY_SECONDS:-20}

work=$(mktemp -d)
trap 'xvfb_cleanup; rm -rf "$work"' EXIT
xvfb_start "$work" 1024x768x24
cp "$root"/data/*.dat "$work"/
export ZEN_REPORT_FIRST_FRAME=1

times=()
for _ in $(seq 1 "$starts"); do
  game_start "$work"
  times+=("$(first_frame_ms "$work")")
  xdotool key Escape
  game_wait_end 5 || fail "the game did not end at Esc"
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
read -ra ordered <<<"$sorted"
echo "first_frame_ms_median ${ordered[$((${#ordered[@]} / 2))]}"
echo "first_frame_ms_all ${sorted% }"

# A game played: the question answered as soon as it opens, the ship moved now and then.
game_start "$work"
first_frame_ms "$work" >/dev/null
asked() { (($(count "$1" 410 360 160 68 C0C0C0) > 6000)); }
poll_shot 20 asking asked || fail "the question did not come"
xdotool key Return
play_until=$((SECONDS + play_s))
x=100
while ((SECONDS < play_until)); do
  xdotool mousemove "$x" 700
  x=$(((x + 211) % 1000))
  sleep 0.5
done
kill -0 "$game_pid" 2>/dev/null || fail "the game ended during play"
hwm_kb=$(awk '/^VmHWM/ {print $2}' "/proc/$game_pid/status")
rss_kb=$(awk '/^VmRSS/ {print $2}' "/proc/$game_pid/status")
cpu_ticks=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
echo "peak_resident_mb $(awk -v kb="$hwm_kb" 'BEGIN {printf "%.1f", kb / 1024}')"
echo "resident_mb_after_play $(awk -v kb="$rss_kb" 'BEGIN {printf "%.1f", kb / 1024}')"
echo "cpu_s_whole_run $(awk -v t="$cpu_ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", t / hz}')"
xdotool key Escape
game_wait_end 5 || fail "the game did not end at Esc"
