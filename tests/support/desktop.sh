# shellcheck shell=bash
# shellcheck disable=SC2154  # xvfb_work, window and game_status are xvfb.sh's
# Window managers on the private Xvfb of xvfb.sh, and what the game's window must be under one
# or without one. Source it after xvfb.sh; call wm_stop before xvfb_cleanup in the EXIT trap.
#
#   wm_available NAME         the window manager (openbox, xfwm4) is installed
#   wm_start NAME             starts it on $DISPLAY and waits until it manages the screen;
#                             "mute" is one that holds the screen and never answers a window
#   wm_stop                   ends the window manager this script started, if it still runs
#   check_window_state        $window is full screen, borderless, off the task bar, focused
#                             (and, under a window manager, the active window on top)
#   check_window_class        $window's WM_CLASS is its desktop entry's id and StartupWMClass
#   quit_with_escape WHERE    Esc ends the game, with status 0 (each open box takes one)

wm_pid=""
wm_name=""
wm_bus=""
wm_bus_pid=""

wm_available() { command -v "$1" >/dev/null; }

# A session bus of the test's own, its address in $wm_bus once it listens.
_bus_start() {
  rm -f "$xvfb_work/bus"
  dbus-daemon --session --nofork --print-address=3 3>"$xvfb_work/bus" >"$xvfb_work/bus.log" 2>&1 &
  wm_bus_pid=$!
  local _
  for _ in $(seq 1 150); do
    if [[ -f $xvfb_work/bus && $(wc -l <"$xvfb_work/bus") -ge 1 ]]; then
      wm_bus=$(head -n 1 "$xvfb_work/bus")
      return 0
    fi
    kill -0 "$wm_bus_pid" 2>/dev/null || fail "no session bus: $(cat "$xvfb_work/bus.log")"
    sleep 0.1
  done
  fail "the session bus did not start within 15 s"
}

wm_start() {
  wm_name=$1
  case $wm_name in
    openbox) openbox --sm-disable >"$xvfb_work/wm.log" 2>&1 & ;;
    # xfwm4 keeps its settings on the session bus: a private one, started and ended here.
    xfwm4)
      _bus_start
      DBUS_SESSION_BUS_ADDRESS=$wm_bus NO_AT_BRIDGE=1 xfwm4 --compositor=off --sm-client-disable \
        >"$xvfb_work/wm.log" 2>&1 &
      ;;
    mute) "$ZEN_BUILD_DIR/tests/zennovar_mute_window_manager" >"$xvfb_work/wm.log" 2>&1 & ;;
    *) fail "no way to start window manager $wm_name" ;;
  esac
  wm_pid=$!
  local _
  for _ in $(seq 1 150); do
    if [[ $wm_name == mute ]]; then
      grep -qx ready "$xvfb_work/wm.log" 2>/dev/null && return 0
    elif xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      return 0
    fi
    kill -0 "$wm_pid" 2>/dev/null || fail "$wm_name ended at start: $(cat "$xvfb_work/wm.log")"
    sleep 0.1
  done
  fail "$wm_name did not take the screen within 15 s"
}

wm_stop() {
  local pid
  for pid in "$wm_pid" "$wm_bus_pid"; do
    if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  wm_pid=""
  wm_bus_pid=""
}

# Polls PREDICATE up to SECONDS; a window manager takes its time to apply a state.
_until() {
  local deadline=$((SECONDS + $1))
  shift
  while ! "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

_wm_state() { xprop -id "$window" _NET_WM_STATE 2>/dev/null; }
_has_state() { [[ $(_wm_state) == *"$1"* ]]; }
_focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]; }
_active() {
  local active
  active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*' | head -n 1)
  [[ -n $active ]] && ((active == window))
}
_covers_screen() {
  # shellcheck disable=SC2034  # SCREEN is set by the eval, unread
  local X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [[ $X == 0 && $Y == 0 && ${WIDTH}x${HEIGHT} == "$(_screen_size)" ]]
}
_screen_size() { xdpyinfo | awk '/dimensions:/ {print $2; exit}'; }
_frameless() {
  local extents
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null)
  [[ $extents == *"not found"* || $extents == *"= 0, 0, 0, 0" ]]
}
# The window on top: last in the stacking list among the managed windows.
_on_top() {
  local top
  top=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -o '0x[0-9a-f]*' | tail -n 1)
  [[ -n $top ]] && ((top == window))
}
# Not every window manager publishes its stacking order (xfwm4 does not).
_stacking_published() { xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -q 'window id'; }

check_window_state() {
  local where=${wm_name:-no window manager}
  _until 15 _has_state _NET_WM_STATE_FULLSCREEN ||
    fail "$where: not full screen; the window's state: $(_wm_state)"
  _has_state _NET_WM_STATE_SKIP_TASKBAR || fail "$where: on the task bar; state: $(_wm_state)"
  _until 15 _covers_screen || fail "$where: the window does not cover the $(_screen_size) screen"
  _until 15 _focused || fail "$where: the keyboard focus is on $(xdotool getwindowfocus)"
  if [[ -n $wm_pid && $wm_name != mute ]]; then
    # SDL asks for no decorations through the Motif hints (flags 2, decorations 0); without a
    # window manager nothing decorates and SDL finds no such hints to set.
    [[ $(xprop -id "$window" _MOTIF_WM_HINTS) == *"= 0x2, 0x0,"* ]] ||
      fail "$where: the window asks for decorations: $(xprop -id "$window" _MOTIF_WM_HINTS)"
    _until 15 _frameless || fail "$where: the window has a frame: $(xprop -id "$window" _NET_FRAME_EXTENTS)"
    _until 15 _active || fail "$where: not the active window: $(xprop -root _NET_ACTIVE_WINDOW)"
    if _stacking_published; then
      _until 15 _on_top || fail "$where: not on top: $(xprop -root _NET_CLIENT_LIST_STACKING)"
    fi
  fi
  echo "checked ($where): full screen, borderless, off the task bar, focused"
}

# A dock or a task switcher matches a window to its desktop entry by the window's class: the
# entry's file name (its reverse-DNS id) and its StartupWMClass must both be that class.
check_window_class() {
  local where=${wm_name:-no window manager} entry id startup class
  entry=$(find "$ZEN_SOURCE_DIR/packaging" -name '*.desktop' | head -n 1)
  id=$(basename "$entry" .desktop)
  startup=$(sed -n 's/^StartupWMClass=//p' "$entry")
  class=$(xprop -id "$window" WM_CLASS)
  [[ $class == "WM_CLASS(STRING) = \"$id\", \"$id\"" ]] ||
    fail "$where: the window's class is not the desktop entry's id $id: $class"
  [[ $startup == "$id" ]] || fail "$where: the entry's StartupWMClass is '$startup', not $id"
  echo "checked ($where): WM_CLASS and StartupWMClass are $id"
}

# game_escape, whose Esc presses the open questions and message boxes take first, one each, and
# the status 0 checked.
quit_with_escape() {
  game_escape || fail "$1: the game did not end at Esc"
  ((game_status == 0)) || fail "$1: the game ended with status $game_status"
}
