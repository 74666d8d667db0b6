# shellcheck shell=bash
# Shared by the tests that run the real program in a real X window: a private Xvfb, the game
# started in a work directory, screenshots of the root window and counts of their pixels.
# Source it; it sets no traps of its own: call xvfb_cleanup from the test's EXIT trap.
#
#   xvfb_require_tools             every tool the helpers use is on PATH
#   xvfb_start WORK [GEOMETRY]     Xvfb on a display it picks (-displayfd), never reset
#                                  (-noreset), DISPLAY exported; logs go to WORK; the array
#                                  xvfb_args adds to its command line (-extension GLX)
#   xorg_dummy_available           Xorg and its dummy video driver are installed
#   xorg_dummy_start WORK [SIZE]   instead of the Xvfb, Xorg on the dummy driver, its outputs
#                                  given modes and places with xrandr within SIZE (the
#                                  screen's largest, 1024x768 unless told; the exact size the
#                                  outputs make up: SDL 2.26 then lists every one); the
#                                  helpers below take it alike
#   xvfb_alive                     whether that Xvfb still runs
#   game_start WORK                the game ($ZEN_BIN) in WORK with the renderer game_render_env
#                                  names (the cheap software one unless emptied), reporting
#                                  its message boxes on WORK/stderr ($game_report)
#   game_wait_window               the id of its visible window (within 60 s) in $window
#   game_wait_end SECONDS          waits for the game to end; gives its status in $game_status
#   game_escape                    Esc until the game ends (each open message box takes one)
#   game_dismissals                how many boxes the game has reported dismissed
#   shot NAME                      a screenshot of the root window (or $shot_window) into
#                                  $xvfb_work/NAME.png
#   shot_keep NAME AS              keeps the screenshot NAME as AS.png in the build folder's
#                                  desktop-shots/ (when ctest names the build folder), to be
#                                  looked at after the run
#   pixel NAME X Y                 one pixel's colour as RRGGBB
#   lit NAME X Y W H               how many pixels of the crop are not black
#   count NAME X Y W H RRGGBB      how many pixels of the crop have exactly that colour
#   near NAME X Y W H RRGGBB FUZZ  how many are within FUZZ percent of that colour
#   since_start_ms                 milliseconds since game_start
#   first_frame_ms WORK            milliseconds from game_start to the first frame the game
#                                  reports (ZEN_REPORT_FIRST_FRAME=1) on WORK/stderr
#   poll_shot SECONDS NAME PRED    screenshots NAME until PRED NAME holds
#   burst_shot SECONDS NAME PRED [WAITING]
#                                  screenshots for SECONDS, then whether PRED holds for one;
#                                  another round while none does and WAITING still holds

xvfb_pid=""
xvfb_args=()
game_pid=""
game_report=""
xvfb_work=""
display=""

xvfb_require_tools() {
  local tool
  for tool in Xvfb xdpyinfo xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: missing $tool (see deps/packages-test.txt)"; exit 77; }
  done
}

fail() {
  echo "FAIL: $*"
  if [[ -n $xvfb_work && -s $xvfb_work/stderr ]]; then
    echo "--- game stderr:"
    cat "$xvfb_work/stderr"
  fi
  exit 1
}

xvfb_cleanup() {
  if [[ -n $game_pid ]] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null || true
    # A game stuck in a call that SIGTERM cannot interrupt is killed: the test must end. It is
    # this shell's child, not yet waited for, so its number is still its own.
    local waited=0
    while [[ $(ps -o stat= -p "$game_pid" 2>/dev/null) == [!Z]* ]] && ((waited < 100)); do
      sleep 0.1
      waited=$((waited + 1))
    done
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  game_pid=""
  xvfb_pid=""
}

xvfb_start() {
  xvfb_work=$1
  local geometry=${2:-1024x768x24}
  # Xvfb picks a free display itself and writes its number to descriptor 3 once it listens, so
  # two tests never share one; -noreset keeps it from resetting (and dropping a client that has
  # just connected) whenever its last client disconnects.
  # A number left by an earlier Xvfb in the same work directory must not be read for this one.
  rm -f "$xvfb_work/display"
  Xvfb -displayfd 3 -noreset -screen 0 "$geometry" -nolisten tcp "${xvfb_args[@]}" \
    3>"$xvfb_work/display" >"$xvfb_work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  _x_wait_display Xvfb "$xvfb_work/xvfb.log"
}

# Xorg with the dummy video driver, whose outputs are real RandR outputs (DUMMY0, DUMMY1, ...)
# that xrandr can give modes and places, unlike Xvfb's one screen; its configuration, log and
# display number are kept in WORK, and the machine's own configuration is not read. The
# helpers below take it as they take the Xvfb.
xorg_dummy_available() {
  command -v Xorg >/dev/null && [[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]]
}
xorg_dummy_start() {
  xvfb_work=$1
  local virtual=${2:-1024x768}
  mkdir -p "$xvfb_work/xorg.conf.d"
  cat >"$xvfb_work/xorg.conf" <<CONF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual ${virtual%x*} ${virtual#*x}
  EndSubSection
EndSection
CONF
  rm -f "$xvfb_work/display"
  # As root Xorg opens a virtual terminal: it shares one and never switches to it.
  Xorg -config "$xvfb_work/xorg.conf" -configdir "$xvfb_work/xorg.conf.d" \
    -logfile "$xvfb_work/xorg.log" -displayfd 3 -noreset -nolisten tcp -sharevts -novtswitch \
    3>"$xvfb_work/display" >"$xvfb_work/xorg.out" 2>&1 &
  xvfb_pid=$!
  _x_wait_display Xorg "$xvfb_work/xorg.out"
}

# Waits for the X server just started to write its display number to $xvfb_work/display, and
# exports it as DISPLAY; fails with the end of its LOG if it does not.
_x_wait_display() {
  local server=$1 log=$2 number="" deadline=$((SECONDS + 60))
  while ((SECONDS < deadline)); do
    # The number is complete once its line ends.
    if [[ -f $xvfb_work/display && $(wc -l <"$xvfb_work/display") -ge 1 ]]; then
      number=$(head -n 1 "$xvfb_work/display")
      break
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    xvfb_cleanup
    fail "$server did not start: $(tail -n 3 "$log")"
  fi
  display=":$number"
  export DISPLAY=$display
}

# Whether the test's own Xvfb still runs: its display is used only while it does.
xvfb_alive() { [[ -n $xvfb_pid ]] && kill -0 "$xvfb_pid" 2>/dev/null; }

since_start_ms() {
  local now=${EPOCHREALTIME//[!0-9]/}
  echo $(((now - game_started_us) / 1000))
}

# The renderer the game is started with: the cheap software one unless a test empties this to
# get SDL's own choice, which is what players get (OpenGL, on Xvfb through llvmpipe).
game_render_env=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
game_start() {
  local work=$1
  game_started_us=${EPOCHREALTIME//[!0-9]/}
  (cd "$work" && exec env "${game_render_env[@]}" \
    SDL_AUDIODRIVER=dummy ZEN_REPORT_MESSAGES=1 "$ZEN_BIN" >"$work/stdout" 2>"$work/stderr") &
  game_pid=$!
  game_report=$work/stderr
}

# The first frame's wall clock from the game's stderr, less the moment game_start forked.
first_frame_ms() {
  local line deadline=$((SECONDS + 20))
  while :; do
    line=$(grep -m1 'first frame presented at' "$1/stderr" 2>/dev/null || true)
    [[ -n $line ]] && break
    ((SECONDS < deadline)) || fail "no first frame reported"
    sleep 0.02
  done
  local us=${line##*at }
  us=${us%% *}
  echo $(((us - game_started_us) / 1000))
}

game_wait_window() {
  window=""
  local deadline=$((SECONDS + 60))
  while ((SECONDS < deadline)); do
    xvfb_alive || fail "Xvfb ended before the game showed its window"
    window=$(xdotool search --onlyvisible --name "Zennovar" 2>/dev/null | head -n 1 || true)
    [[ -n $window ]] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before showing its window"
    sleep 0.1
  done
  fail "no visible window named Zennovar within 60 s"
}

# game_wait_line FILE SECONDS WHAT GREP_ARGS...: polls FILE until grep GREP_ARGS finds its line
# there; fails after SECONDS, or at once when the game ends first, saying WHAT was awaited.
game_wait_line() {
  local file=$1 seconds=$2 what=$3
  shift 3
  local deadline=$((SECONDS + seconds))
  until grep -q "$@" "$file" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "not within $seconds s: $what"
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before $what"
    sleep 0.1
  done
}

# shellcheck disable=SC2034  # game_status is for the test that sourced this
game_wait_end() {
  local deadline=$((SECONDS + $1))
  game_status=""
  while kill -0 "$game_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
  kill -0 "$game_pid" 2>/dev/null && return 1
  game_status=0
  wait "$game_pid" || game_status=$?
  game_pid=""
}

# Esc until the game ends. While a message box is open Esc only dismisses it, and boxes can be
# many: the question opens again every 5 s while it waits, and an ending's box is followed by
# more while play goes on behind it; a starved game plays slowly, so its ending may come long
# after the question was answered. So every Esc that the game's report (ZEN_REPORT_MESSAGES=1,
# on $game_report) shows taken by a box is followed by another, and only an Esc that neither
# dismisses a box nor ends the game counts against the three tries (10 s, 10 s, then 60 s: a
# starved game may take that long to read the key). Gives the status in $game_status and the
# number of Esc presses in $game_escape_presses; fails (status 1) after the third unanswered
# try, or after 200 presses.
game_escape() {
  local try=1 before answered
  before=$(game_dismissals)
  game_escape_presses=0
  while ((game_escape_presses < 200)); do
    xdotool mousemove 100 100 key Escape || true
    game_escape_presses=$((game_escape_presses + 1))
    if _game_wait_answer $((try < 3 ? 10 : 60)) $((before + game_escape_presses)); then
      return 0
    fi
    answered=$(($(game_dismissals) - before))
    if ((answered >= game_escape_presses)); then
      try=1
    elif ((++try > 3)); then
      break
    fi
  done
  # Where the game stands, for whoever looks into it (when gdb is there).
  echo "--- $game_escape_presses Esc presses, $(($(game_dismissals) - before)) boxes dismissed"
  if command -v gdb >/dev/null; then
    echo "--- the game's threads, still running a minute after the third unanswered Esc:"
    timeout 60 gdb -p "$game_pid" -batch -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)' || true
  fi
  return 1
}

# How many message boxes the game has reported dismissed so far.
game_dismissals() {
  local count
  count=$(grep -cE '^zennovar: message [0-9]+ dismissed$' "${game_report:-$xvfb_work/stderr}" \
    2>/dev/null || true)
  echo "${count:-0}"
}

# Waits up to SECONDS for the game to end (status 0, $game_status given) or to have dismissed
# DISMISSALS boxes in all (status 1).
_game_wait_answer() {
  local deadline=$((SECONDS + $1)) dismissals=$2
  while kill -0 "$game_pid" 2>/dev/null && ((SECONDS < deadline)); do
    (($(game_dismissals) >= dismissals)) && break
    sleep 0.05
  done
  game_wait_end 0
}

# The window screenshots are taken of: the root window, or one that covers the screen where
# the root window shows nothing of what a compositor draws over it (XWayland).
shot_window=root
shot() {
  xvfb_alive || fail "Xvfb is gone"
  import -display "$display" -window "$shot_window" "png:$xvfb_work/$1.png"
}
shot_keep() {
  [[ -n ${ZEN_BUILD_DIR:-} ]] || return 0
  mkdir -p "$ZEN_BUILD_DIR/desktop-shots"
  cp "$xvfb_work/$1.png" "$ZEN_BUILD_DIR/desktop-shots/$2.png"
}
pixel() { convert "$xvfb_work/$1.png" -format "%[hex:p{$2,$3}]" info:; }
# The crop made white where the test holds and black elsewhere, then its white pixels counted.
_white_count() {
  local name=$1 geometry=$2
  shift 2
  convert "$xvfb_work/$name.png" -crop "$geometry" +repage -alpha off "$@" \
    -format "%[fx:round(mean*w*h)]" info:
}
lit() { _white_count "$1" "$4x$5+$2+$3" -fill white +opaque '#000000'; }
count() { _white_count "$1" "$4x$5+$2+$3" -fill black +opaque "#$6" -fill white -opaque "#$6"; }
near() {
  _white_count "$1" "$4x$5+$2+$3" -fuzz "$7%" -fill black +opaque "#$6" -fill white -opaque "#$6"
}

# Takes the screenshot NAME again and again until PREDICATE NAME holds; gives up (status 1)
# after SECONDS. A frame comes within a few milliseconds of a change, so polling, not a fixed
# sleep, is what keeps the checks both quick and steady; on a loaded machine the frame may take
# far longer, so callers give generous deadlines, which a passing run never waits out.
poll_shot() {
  local seconds=$1 name=$2 predicate=$3
  local deadline=$(($(since_start_ms) + seconds * 1000))
  while :; do
    shot "$name"
    "$predicate" "$name" && return 0
    (($(since_start_ms) < deadline)) || return 1
    sleep 0.05
  done
}

# For a state that lasts only a moment of the game's time (play before its first ending): the
# screenshots are taken back to back for SECONDS and only then looked at, so that slow pixel
# counts on a loaded machine cannot let the moment pass unseen. A shot may catch a frame half
# sent (the game sends a frame's changed parts one after another), which the predicate will not
# take; the next shot is whole. The first shot for which PREDICATE holds becomes NAME. With
# WAITING, a check of the game's own report that holds while the moment may still come (no
# ending shown yet), a round without a match is followed by another, for up to a minute: a
# starved game may present its first frame of the moment only after the first round is over.
# Without a match, NAME is the last shot and the status is 1.
burst_shot() {
  local seconds=$1 name=$2 predicate=$3 waiting=${4:-} taken i
  local give_up=$(($(since_start_ms) + 60000))
  while :; do
    rm -f "$xvfb_work/$name"-*.png
    taken=0
    local deadline=$(($(since_start_ms) + seconds * 1000))
    while ((taken == 0 || $(since_start_ms) < deadline)); do
      taken=$((taken + 1))
      shot "$name-$taken"
    done
    for ((i = 1; i <= taken; i++)); do
      if "$predicate" "$name-$i"; then
        mv "$xvfb_work/$name-$i.png" "$xvfb_work/$name.png"
        rm -f "$xvfb_work/$name"-*.png
        return 0
      fi
    done
    if [[ -z $waiting ]] || (($(since_start_ms) >= give_up)) || ! "$waiting"; then
      break
    fi
  done
  mv "$xvfb_work/$name-$taken.png" "$xvfb_work/$name.png"
  rm -f "$xvfb_work/$name"-*.png
  return 1
}
