#!/usr/bin/env bash
# Tier: window
# The real program through XWayland under GNOME's compositor (mutter, headless, one virtual
# monitor of 3840x2160 at 200 %), as a GNOME session has it: WAYLAND_DISPLAY set and Xft.dpi
# 192 published for X clients (loaded with xrdb, as GNOME's settings daemon does).
#  - In mutter's default layout, in physical pixels, XWayland's screen has all 3840x2160 of
#    the monitor and X windows are not enlarged: the game works on 1920x1080 and enlarges
#    every frame twice itself, the ship's box 306x242 at the bottom centre.
#  - In the layout in logical pixels (mutter's "scale-monitor-framebuffer"), XWayland's screen
#    is the monitor's 1920x1080 logical pixels and mutter enlarges X windows: the game does
#    not again, the ship's box 153x121 on that screen.
# Each time the window covers the screen and Esc ends the game with status 0. Mutter headless
# has no input devices of its own: the keys come through XWayland's XTEST; no pointer motion
# is checked here.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../../../support/window-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../support/window-test.sh"
# shellcheck source-path=SCRIPTDIR source=../../../support/ship.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../support/ship.sh"
window_test_begin xrdb
for tool in mutter Xwayland dbus-daemon gdbus; do
  command -v "$tool" >/dev/null ||
    { echo "SKIP: missing $tool (mutter, xwayland; see deps/packages-test.txt)"; exit 77; }
done

_config() {
  local method=$1
  shift
  gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
    --object-path /org/gnome/Mutter/DisplayConfig --method "org.gnome.Mutter.DisplayConfig.$method" "$@"
}

# Mutter on a session bus of the test's own, its XWayland taken as the test's X server (the
# helpers' screenshots and xdotool go to it; xvfb_cleanup ends mutter, which ends XWayland).
# LAYOUT is physical or logical.
mutter_start() {
  local layout=$1 deadline=$((SECONDS + 60)) number=""
  xvfb_work=$work
  rm -rf "$work/run" "$work/config"
  mkdir -m 700 "$work/run"
  mkdir -p "$work/config/glib-2.0/settings"
  if [[ $layout == logical ]]; then
    printf "[org/gnome/mutter]\nexperimental-features=['scale-monitor-framebuffer']\n" \
      >"$work/config/glib-2.0/settings/keyfile"
  fi
  _bus_start
  export DBUS_SESSION_BUS_ADDRESS=$wm_bus XDG_RUNTIME_DIR=$work/run
  export XDG_CONFIG_HOME=$work/config GSETTINGS_BACKEND=keyfile
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
  # The log is there before mutter: the started process opens it only once it runs, and the
  # loop below reads it at once.
  : >"$work/mutter.log"
  mutter --headless --virtual-monitor 3840x2160 --wayland >"$work/mutter.log" 2>&1 &
  xvfb_pid=$!
  while ((SECONDS < deadline)); do
    kill -0 "$xvfb_pid" 2>/dev/null || fail "mutter ended at start: $(tail -n 5 "$work/mutter.log")"
    number=$(sed -n 's/.*Using public X11 display :\([0-9]*\).*/\1/p' "$work/mutter.log")
    if [[ -n $number ]] && compgen -G "$work/run/.mutter-Xwaylandauth.*" >/dev/null; then
      display=":$number"
      export DISPLAY=$display XAUTHORITY
      XAUTHORITY=$(compgen -G "$work/run/.mutter-Xwaylandauth.*" | head -n 1)
      xdpyinfo >/dev/null 2>&1 && break
    fi
    sleep 0.1
  done
  xdpyinfo >/dev/null 2>&1 || fail "XWayland did not start within 60 s: $(tail -n 5 "$work/mutter.log")"
  WAYLAND_DISPLAY=$(sed -n "s/.*Using Wayland display name '\([^']*\)'.*/\1/p" "$work/mutter.log")
  [[ -n $WAYLAND_DISPLAY ]] || fail "mutter named no Wayland display"
  export WAYLAND_DISPLAY
  # 200 %, as GNOME's settings apply it: the monitor's one mode at scale 2, for this run.
  local state serial mode
  state=$(_config GetCurrentState)
  serial=$(sed -n 's/^(uint32 \([0-9]*\),.*/\1/p' <<<"$state")
  mode=$(grep -o "'3840x2160@[0-9.]*'" <<<"$state" | head -n 1)
  [[ -n $serial && -n $mode ]] || fail "no monitor of 3840x2160 in mutter's state: $state"
  _config ApplyMonitorsConfig "$serial" 1 "[(0, 0, 2.0, 0, true, [('Meta-0', $mode, @a{sv} {})])]" \
    "@a{sv} {}" >/dev/null
  state=$(_config GetCurrentState)
  [[ $state == *"[(0, 0, 2.0, "* ]] || fail "the monitor is not at 200 %: $state"
  local want=2
  [[ $layout == logical ]] && want=1
  [[ $state == *"'layout-mode': <uint32 $want>"* ]] || fail "not the $layout layout: $state"
}

check_gnome() {
  local layout=$1 width=$2 height=$3 s=$4 where="GNOME at 200 %, $1 layout"
  mutter_start "$layout"
  # The new scale reaches XWayland's screen after mutter has answered.
  _screen_is() { [[ $(_screen_size) == "$1" ]]; }
  _until 15 _screen_is "${width}x$height" ||
    fail "$where: XWayland's screen is $(_screen_size), not ${width}x$height"
  echo "Xft.dpi: 192" | xrdb -merge
  # Mutter starts its pointer in the middle of the monitor's pixels, which in the logical
  # layout is the right edge of XWayland's screen, and the ship follows the pointer: it goes
  # back to the middle, where Load puts the ship, through XWayland's XTEST.
  xdotool mousemove $((width / 2)) $((height / 2))
  game_start "$work"
  game_wait_window
  shot_window=$window
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$window" | tr '\n' ' ')
  [[ $geometry == "WINDOW=$window X=0 Y=0 WIDTH=$width HEIGHT=$height "* ]] ||
    _until 15 _covers_screen || fail "$where: the window is not the whole screen: $geometry"
  echo "checked ($where): the window covers XWayland's ${width}x$height screen"
  ship_check_centre "$where" "$s" 0 0 "$width" "$height"
  shot_keep centre "gnome-200-$layout"
  quit_with_escape "$where"
  shot_window=root
  wm_stop
  xvfb_cleanup
}

check_gnome physical 3840 2160 2
check_gnome logical 1920 1080 1
echo "PASS"
