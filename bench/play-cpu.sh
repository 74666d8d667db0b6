#!/usr/bin/env bash
# The CPU the game costs in play, as a player's machine pays it, side by side at the same moment
# with what it is compared with, each program on its own Xvfb screen of the same size (SDL's
# software renderer, dummy audio):
#   the game (ZEN_BIN) in play: the question answered, the moments right after it (objects fall
#   fast: at 800x600 the lives run out within a second or two, and loss boxes pile up);
#   the same for a second build (ZEN_OLD_BIN, when given), to compare two builds at once;
#   a blank full-screen frame cleared and presented 60 times a second (ZEN_BLANK_BIN);
#   Starfighter's title screen, when it is installed (deps/packages-bench.txt);
#   the floor of the game's waits (ZEN_FLOOR_BIN, when given: bench/wake-floor), which only
#   sleeps and wakes as the game's two busy threads do, and needs no screen.
# CPU is every thread's run time from /proc/PID/task/*/sched over the same wall-clock window,
# for each program and for its X server. ZEN_RUNS (default 5) windows of ZEN_PLAY_SECONDS
# (default 1.5) from just after the answer, at each of ZEN_SIZES (default "800x600 1920x1080"),
# every program started afresh for each; a game that showed a box by the window's end is noted.
# For each game and the floor, every thread's cores and wake-ups a second (the times it gave up
# the processor to wait).
# Prints "name value" lines and a table of ratios; reports, never fails on a figure.
#   ZEN_BIN=build-bench/zennovar ZEN_BLANK_BIN=build-bench/bench/zennovar-blank-frame \
#     bench/play-cpu.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/deps/install.sh" bench
# shellcheck source-path=SCRIPTDIR source=../tests/support/xvfb.sh
source "$root/tests/support/xvfb.sh"
xvfb_require_tools
: "${ZEN_BIN:?the game, built for release}"
: "${ZEN_BLANK_BIN:?the blank frame program (bench/blank-frame)}"
new_bin=$ZEN_BIN
old_bin=${ZEN_OLD_BIN:-}
floor_bin=${ZEN_FLOOR_BIN:-}
runs=${ZEN_RUNS:-5}
window_s=${ZEN_PLAY_SECONDS:-1.5}
read -ra sizes <<<"${ZEN_SIZES:-800x600 1920x1080}"
starfighter=/usr/games/starfighter
[[ -x $starfighter ]] || starfighter=""

work=$(mktemp -d)
# Every Xvfb and program this script started, by the id it got when starting it.
started=()
# Programs before their X servers (the last started first); one that does not end at SIGTERM
# within 5 s (Starfighter) is killed.
stop_all() {
  local i pid _
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    pid=${started[i]}
    kill -0 "$pid" 2>/dev/null || continue
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
  done
  started=()
  game_pid=""
  xvfb_pid=""
}
trap 'stop_all; rm -rf "$work"' EXIT
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy

# Milliseconds every thread of PID has run, summed; "TID NAME MS SLEEPS" per thread with -t,
# SLEEPS counting the times it gave up the processor to wait (each wait a wake-up after it).
cpu_ms() {
  local pid=$1 task
  # No process (the floor's X server): nothing run.
  if [[ -z $pid ]]; then
    printf 0.000
    return
  fi
  if [[ ${2:-} == -t ]]; then
    for task in /proc/"$pid"/task/*; do
      awk -v tid="${task##*/}" -v name="$(cat "$task/comm" 2>/dev/null)" \
        '/^se.sum_exec_runtime/ {ms = $3} /^voluntary_ctxt_switches/ {sleeps = $2}
         END {if (ms != "") printf "%s %s %.3f %d\n", tid, name, ms, sleeps}' \
        "$task/sched" "$task/status" 2>/dev/null || true
    done
  else
    cat /proc/"$pid"/task/*/sched 2>/dev/null | awk '/^se.sum_exec_runtime/ {s += $3} END {printf "%.3f", s}'
  fi
}

# An Xvfb of SIZE for one program: its work directory WORK, its id in $xvfb_pid, $DISPLAY set.
screen_for() {
  mkdir -p "$1"
  xvfb_start "$1" "$2x24"
  started+=("$xvfb_pid")
}

# The game BIN started in WORK on its own screen; what the helpers of tests/support/xvfb.sh
# know of it (its screen, its process, when it started) kept under NAME.
declare -A games=()
game_launch() {
  local name=$1 bin=$2 dir=$3 w=$4 h=$5
  screen_for "$dir" "${w}x$h"
  cp "$root"/data/*.dat "$dir"/
  ZEN_BIN=$bin game_start "$dir"
  started+=("$game_pid")
  games[$name]="$dir $display $xvfb_pid $game_pid $game_started_us"
}

# The helpers look at game NAME from now on.
game_select() {
  read -r xvfb_work display xvfb_pid game_pid game_started_us <<<"${games[$1]}"
  export DISPLAY=$display
}

# Game NAME up to its question (which waits for its answer).
game_to_question() {
  local name=$1 w=$2 h=$3
  game_select "$name"
  game_wait_window
  asked() { (($(near "$1" $((w / 2 - 200)) $((h / 2 - 100)) 400 200 C0C0C0 8) > 3000)); }
  poll_shot 60 asking asked || fail "the question did not come"
}

# Whether a message box (an ending) stands on the game's screen now: its grey face, anywhere.
ended() { shot after && (($(count after 0 0 "$1" "$2" C0C0C0) > 3000)); }

declare -A figures=()
measure() {
  local size=$1 run=$2 w=${1%x*} h=${1#*x}
  local -a names=() pids=() xpids=() displays=()
  local name
  screen_for "$work/blank" "$size"
  "$ZEN_BLANK_BIN" >"$work/blank/out" 2>&1 &
  started+=("$!")
  names+=(blank) pids+=("$!") xpids+=("$xvfb_pid") displays+=("$DISPLAY")
  if [[ -n $floor_bin ]]; then
    "$floor_bin" &
    started+=("$!")
    # No X server: its figure for one is nothing. Before Starfighter, whose screen is the last.
    names+=(floor) pids+=("$!") xpids+=("") displays+=("")
  fi
  if [[ -n $starfighter ]]; then
    screen_for "$work/starfighter" "$size"
    mkdir -p "$work/starfighter/home"
    (cd "$work/starfighter" && exec env HOME="$work/starfighter/home" "$starfighter" >out 2>&1) &
    started+=("$!")
    names+=(starfighter) pids+=("$!") xpids+=("$xvfb_pid") displays+=("$DISPLAY")
  fi
  # The games first in the lists; the blank frame and Starfighter start up meanwhile.
  # Both games started at once: their intros, and the music that starts with them, run side
  # by side, so that both are measured at the same place in the music (started one after the
  # other, one was a whole intro further on, where the music costs another amount).
  # Which build goes first (started, answered, measured) changes from run to run: whatever
  # the order costs the first or the second, each build pays it in half the runs.
  local -a order=(new)
  if [[ -n $old_bin ]]; then
    ((run % 2)) && order=(old new) || order=(new old)
  fi
  for name in "${order[@]}"; do
    [[ $name == new ]] && bin=$new_bin || bin=$old_bin
    game_launch "$name" "$bin" "$work/$name" "$w" "$h"
  done
  for name in "${order[@]}"; do
    game_to_question "$name" "$w" "$h"
    names=("$name" "${names[@]}") pids=("$game_pid" "${pids[@]}")
    xpids=("$xvfb_pid" "${xpids[@]}") displays=("$DISPLAY" "${displays[@]}")
  done
  # Both games answered at once, and measured from a moment into play.
  for i in "${!names[@]}"; do
    [[ ${names[i]} == new || ${names[i]} == old ]] || continue
    DISPLAY=${displays[i]} xdotool mousemove $((w / 2)) $((h - 40)) key Return
  done
  sleep 0.2
  local -a before=() xbefore=()
  local i load0 load1 t0 t1
  load0=$(cut -d' ' -f1 /proc/loadavg)
  t0=${EPOCHREALTIME//[!0-9]/}
  for i in "${!pids[@]}"; do
    before[i]=$(cpu_ms "${pids[i]}") xbefore[i]=$(cpu_ms "${xpids[i]}")
  done
  # Each thread of the games and the floor, by the program's place in the lists.
  local -a threaded=()
  for i in "${!names[@]}"; do
    [[ ${names[i]} == new || ${names[i]} == old || ${names[i]} == floor ]] && threaded+=("$i")
  done
  for i in "${threaded[@]}"; do cpu_ms "${pids[i]}" -t >"$work/threads0.$i"; done
  sleep "$window_s"
  t1=${EPOCHREALTIME//[!0-9]/}
  for i in "${threaded[@]}"; do cpu_ms "${pids[i]}" -t >"$work/threads1.$i"; done
  local -a after=() xafter=()
  for i in "${!pids[@]}"; do
    after[i]=$(cpu_ms "${pids[i]}") xafter[i]=$(cpu_ms "${xpids[i]}")
  done
  load1=$(cut -d' ' -f1 /proc/loadavg)
  local wall_ms=$(((t1 - t0) / 1000))
  for i in "${!pids[@]}"; do
    kill -0 "${pids[i]}" 2>/dev/null || fail "${names[i]} ended during the measurement"
    figures[$size,$run,${names[i]}]=$(awk -v a="${before[i]}" -v b="${after[i]}" -v t="$wall_ms" \
      'BEGIN {printf "%.4f", (b - a) / t}')
    figures[$size,$run,${names[i]}_x]=$(awk -v a="${xbefore[i]}" -v b="${xafter[i]}" \
      -v t="$wall_ms" 'BEGIN {printf "%.4f", (b - a) / t}')
  done
  # The threads: the main one (its id is the process's) and the others by name, each as cores
  # and wake-ups a second.
  for i in "${threaded[@]}"; do
    figures[$size,$run,${names[i]}_threads]=$(awk -v pid="${pids[i]}" -v t="$wall_ms" '
      NR == FNR {was[$1] = $3; slept[$1] = $4; next}
      {name = ($1 == pid ? "main" : $2); use[name] += ($3 - was[$1]) / t
       wakes[name] += ($4 - slept[$1]) * 1000 / t}
      END {for (n in use) printf "%s=%.4f/%.0f ", n, use[n], wakes[n]}' \
      "$work/threads0.$i" "$work/threads1.$i")
  done
  for i in "${!names[@]}"; do
    [[ ${names[i]} == new || ${names[i]} == old ]] || continue
    # Its own screen: the screenshot is taken of the display the helpers hold.
    game_select "${names[i]}"
    if ended "$w" "$h"; then echo "note: ${names[i]} showed a message box by the window's end"; fi
  done
  if [[ -n $starfighter ]]; then
    DISPLAY=${displays[-1]}
    figures[$size,starfighter_window]=$(xwininfo -root -tree | awk '/"Project: Starfighter"/ {print $(NF - 1); exit}')
  fi
  echo "load_average $load0 -> $load1 ($(nproc) cores), window ${wall_ms} ms"
  stop_all
}

for size in "${sizes[@]}"; do
  for run in $(seq 1 "$runs"); do
    echo "== $size, run $run"
    measure "$size" "$run"
    for key in "${!figures[@]}"; do
      if [[ $key == "$size,$run,"* ]]; then echo "cores_${key//,/_} ${figures[$key]}"; fi
    done | sort
  done
done

echo "== summary: cores per program (min..max over $runs runs) and ratios of the same moment"
python3 - "$runs" "${sizes[@]}" <<PY
import sys
runs = int(sys.argv[1])
sizes = sys.argv[2:]
figures = {}
for line in """$(for key in "${!figures[@]}"; do echo "$key ${figures[$key]}"; done)""".splitlines():
    key, _, value = line.partition(" ")
    figures[key] = value
def span(values):
    return f"{min(values):.3f}..{max(values):.3f}" if values else "-"
for size in sizes:
    got = lambda run, name: float(figures[f"{size},{run},{name}"]) if f"{size},{run},{name}" in figures else None
    names = [n for n in ("new", "old", "blank", "starfighter", "floor") if got(1, n) is not None]
    print(f"{size}:")
    for name in names:
        own = [got(r, name) for r in range(1, runs + 1)]
        if name == "floor":
            print(f"  {name:12} {span(own)} cores (no X server)")
            continue
        x = [got(r, name + "_x") for r in range(1, runs + 1)]
        print(f"  {name:12} {span(own)} cores, its X server {span(x)}, together "
              f"{span([a + b for a, b in zip(own, x)])}")
    for name in ("new", "old", "floor"):
        for r in range(1, runs + 1):
            if f"{size},{r},{name}_threads" in figures:
                print(f"  run {r} {name} threads (cores/wake-ups a second): "
                      f"{figures[f'{size},{r},{name}_threads']}")
    if f"{size},starfighter_window" in figures:
        print(f"  Starfighter's window: {figures[f'{size},starfighter_window']}")
    def ratio(top, bottom, with_x):
        values = []
        for r in range(1, runs + 1):
            a, b = got(r, top), got(r, bottom)
            if a is None or b is None:
                return "-"
            if with_x:
                a, b = a + got(r, top + "_x"), b + got(r, bottom + "_x")
            values.append(a / b)
        return span(values)
    print(f"  game / Starfighter: {ratio('new', 'starfighter', False)}")
    print(f"  game and X server / blank frame and X server: {ratio('new', 'blank', True)}")
    print(f"  game / blank frame: {ratio('new', 'blank', False)}")
    if "old" in names:
        print(f"  game / other build: {ratio('new', 'old', False)}, with X servers {ratio('new', 'old', True)}")
        print(f"  other build / Starfighter: {ratio('old', 'starfighter', False)}")
PY
