#!/usr/bin/env bash
# Tier: window
# The real program under weston 10 (pixman renderer) on an output of 1280x720 logical pixels at
# scale 1 and at scale 2 (weston.ini's output scale): through XWayland on weston's headless
# backend (SDL's own choice with both displays set), and natively (SDL_VIDEODRIVER=wayland) on
# weston's X11 backend in the test's Xvfb, since on the headless backend, which has no seat,
# SDL 2.26 crashes in SDL_Init. In each case the game's window covers the output's whole logical
# size (through XWayland its X window is there; natively the frame fills weston's picture of the
# output), weston's screenshooter shows the message box (no music file here) centred, at the
# size of scale 1 times the scale, each of the game's pixels a square of scale x scale alike
# (but through XWayland at scale 2, where weston enlarges the window smoothed); natively at
# scale 2 the game hands weston frames at the output's own pixels (buffer scale 2).
# Esc, from XWayland's XTEST or through the Xvfb to weston's seat, ends each game with status 0.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xvfb.sh"
# shellcheck source-path=SCRIPTDIR source=../../support/compositor.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/compositor.sh"

comp_require weston weston-screenshooter Xwayland xdotool xwininfo convert compare
xvfb_require_tools

comp_work

# weston_start BACKEND SCALE: weston on one output of 1280x720 logical pixels at SCALE, headless
# with XWayland or on an X window in the test's Xvfb without; the screenshooter needs --debug.
weston_start() {
  local backend=$1 scale=$2
  comp_runtime "$work"
  local args=(--use-pixman --socket=wayland-test --config="$work/weston.ini" --debug)
  if [[ $backend == headless ]]; then
    printf '[core]\nxwayland=true\n[output]\nname=headless\nscale=%s\n' "$scale" >"$work/weston.ini"
    args+=(--backend=headless-backend.so --width=1280 --height=720)
  else
    printf '[core]\nxwayland=false\n[output]\nname=X1\nmode=1280x720\nscale=%s\n' "$scale" \
      >"$work/weston.ini"
    args+=(--backend=x11-backend.so)
  fi
  # No panel, and no animation that would dim what the pictures show.
  printf '[shell]\npanel-position=none\nstartup-animation=none\nanimation=none\n' \
    >>"$work/weston.ini"
  comp_spawn "$work/weston.log" DISPLAY="${display:-}" weston "${args[@]}"
  local deadline=$((SECONDS + 60))
  x_display=""
  until [[ -S $comp_run/wayland-test ]] &&
    { [[ $backend != headless ]] || [[ -n $x_display ]]; }; do
    ((SECONDS < deadline)) || fail "weston did not start: $(tail -n 3 "$work/weston.log")"
    kill -0 "${comp_pids[-1]}" 2>/dev/null || fail "weston ended: $(tail -n 3 "$work/weston.log")"
    x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
    sleep 0.1
  done
}

weston_shot() {
  mkdir -p "$work/shots"
  rm -f "$work/shots"/*.png
  (cd "$work/shots" && XDG_RUNTIME_DIR="$comp_run" WAYLAND_DISPLAY=wayland-test \
    weston-screenshooter >/dev/null 2>&1) || return 0
  local taken
  taken=$(find "$work/shots" -name '*.png' | head -n 1)
  [[ -n $taken ]] && mv "$taken" "$work/$1.png"
  return 0
}

xwayland_window() {
  window=$(DISPLAY=$x_display xdotool search --onlyvisible --name Zennovar 2>/dev/null |
    head -n 1 || true)
  [[ -n $window ]]
}

xwayland_escape() { DISPLAY=$x_display xdotool key Escape; }
xvfb_escape() { xdotool mousemove 100 100 key Escape; }

for case in "headless xwayland 1" "x11 native 1" "headless xwayland 2" "x11 native 2"; do
  read -r backend path scale <<<"$case"
  name=$backend-$path-$scale
  display=""
  [[ $backend == x11 ]] && xvfb_start "$work" 2560x1440x24
  weston_start "$backend" "$scale"
  mkdir -p "$work/$name"
  if [[ $path == native ]]; then
    # SDL draws the window's pixels through Mesa's EGL natively and unloads it as it quits;
    # LeakSanitizer cannot then tell whose its allocations were (the X11 tests check leaks).
    comp_game_start "$work/$name" WAYLAND_DISPLAY=wayland-test SDL_VIDEODRIVER=wayland \
      WAYLAND_DEBUG=client LSAN_OPTIONS=detect_leaks=0
  else
    comp_game_start "$work/$name" WAYLAND_DISPLAY=wayland-test DISPLAY="$x_display"
    # SDL's own choice is X11: the window is an X window on weston's XWayland, over the output.
    comp_until "its X window on XWayland" xwayland_window
    geometry=$(DISPLAY=$x_display xwininfo -id "$window" |
      sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *//p' | tr '\n' ' ')
    [[ $geometry == "0 0 1280 720 " ]] ||
      fail "$case: the X window is at and of ($geometry), not over the output's 0 0 1280 720"
  fi
  comp_poll_box "$name" weston_shot
  # weston enlarges an XWayland window itself, smoothed: the game's pixels are soft there,
  # which only a native window avoids.
  smoothed=""
  [[ $path == xwayland && $scale != 1 ]] && smoothed=smoothed
  comp_check_frame "$case" "$name" "$scale" "$path" "$smoothed"
  if [[ $path == native ]]; then
    comp_escape xvfb_escape || fail "$case: Esc did not end the game"
  else
    comp_escape xwayland_escape || fail "$case: Esc did not end the game"
  fi
  [[ $game_status == 0 ]] || fail "$case: the game ended with status $game_status after Esc"
  comp_cleanup
  xvfb_cleanup
done
echo "PASS"
