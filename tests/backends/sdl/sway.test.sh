#!/usr/bin/env bash
# Tier: window
# The real program under sway 1.7 (pixman renderer, run as an unprivileged user: sway refuses
# root) on an output of 1280x720 logical pixels at scale 1 and at scale 2 (output ... scale 2):
# headless natively (SDL_VIDEODRIVER=wayland) and through XWayland (SDL's own choice with both
# displays set), natively as SDL's choice with only Wayland's display, and natively at scale 2
# on sway's X11 backend in the test's Xvfb. In each case
# the game's window came through the path SDL was to pick (xdg_shell natively, xwayland
# otherwise) and is full screen over the output's whole logical size; grim's picture of the
# output shows the message box (no music file here) centred, at its size at scale 1 times the
# scale, each of the game's pixels a square of scale x scale alike; natively at scale 2 the game
# hands sway frames at the output's own pixels (buffer scale 2). Then, with a second output of
# another size focused beside the first, the game, natively and through XWayland, goes full
# screen there, not on the first, with that output's size and scale for its screen. Esc ends
# each game with status 0 where it can be sent (end_game). The pictures are kept (shot_keep).
# And through XWayland with sway held while the game's window is made, the window is full
# screen once sway runs again.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xvfb.sh"
# shellcheck source-path=SCRIPTDIR source=../../support/compositor.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/compositor.sh"

comp_require sway swaymsg grim Xwayland xdotool convert compare python3
comp_work
comp_user_setup

sway_msg() { "${comp_as[@]}" env SWAYSOCK="$sway_socket" swaymsg "$@"; }

# sway_start BACKEND SCALE XWAYLAND: sway on one output of 1280x720 logical pixels at SCALE,
# headless or on an X window in the test's Xvfb (BACKEND headless or x11, its output HEADLESS-1
# or X11-1 in $sway_output); XWAYLAND is "force" (started at once) or "disable".
sway_start() {
  local backend=$1 scale=$2 xwayland=$3
  comp_runtime "$work"
  local env=(HOME="$work" WLR_RENDERER=pixman WLR_BACKENDS="$backend")
  if [[ $backend == headless ]]; then
    sway_output=HEADLESS-1
    env+=(WLR_LIBINPUT_NO_DEVICES=1)
  else
    sway_output=X11-1
    env+=(DISPLAY="$display")
  fi
  cat >"$work/sway.conf" <<CONF
output $sway_output mode $((1280 * scale))x$((720 * scale)) position 0 0 scale $scale
xwayland $xwayland
CONF
  chmod 644 "$work/sway.conf"
  comp_spawn "$work/sway.log" "${env[@]}" sway -c "$work/sway.conf"
  local deadline=$((SECONDS + 60))
  sway_socket=""
  until [[ -n $sway_socket ]] && sway_msg -t get_version >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "sway did not start: $(tail -n 3 "$work/sway.log")"
    kill -0 "${comp_pids[-1]}" 2>/dev/null || fail "sway ended: $(tail -n 3 "$work/sway.log")"
    sway_socket=$(find "$comp_run" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n 1)
    sleep 0.1
  done
  wayland_display=$(find "$comp_run" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -printf '%f\n' |
    head -n 1)
  x_display=""
  if [[ $xwayland == force ]]; then
    rm -f "$work/display"
    sway_msg exec "echo \$DISPLAY >$work/display" >/dev/null
    until [[ -s $work/display ]]; do
      ((SECONDS < deadline)) || fail "sway gave no XWayland display"
      sleep 0.1
    done
    x_display=$(<"$work/display")
  fi
}

# The game's window in sway's tree: "SHELL FULLSCREEN X Y W H OUTPUT", or nothing yet.
game_node() {
  sway_msg -t get_tree | python3 -c '
import json, sys
def walk(node, output):
    if node.get("type") == "output":
        output = node["name"]
    props = node.get("window_properties") or {}
    if "org.zennovar.Zennovar" in (node.get("app_id"), props.get("class")):
        r = node["rect"]
        print(node.get("shell"), node.get("fullscreen_mode"), r["x"], r["y"], r["width"],
              r["height"], output)
        sys.exit()
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child, output)
walk(json.load(sys.stdin), None)
'
}

output_rect() {
  sway_msg -t get_outputs | python3 -c '
import json, sys
for o in json.load(sys.stdin):
    if o["name"] == sys.argv[1]:
        r = o["rect"]
        print(r["x"], r["y"], r["width"], r["height"])
' "$1"
}

node_full_screen() {
  node=$(game_node || true)
  [[ $node == *" 1 "* ]]
}
wait_game_node() { comp_until "a full-screen window of the game" node_full_screen; }

# grim_shot NAME OUTPUT: grim's picture of OUTPUT into WORK/NAME.png.
grim_shot() {
  "${comp_as[@]}" env XDG_RUNTIME_DIR="$comp_run" WAYLAND_DISPLAY="$wayland_display" \
    grim -o "$2" "$xvfb_work/$1.png.tmp" && mv "$xvfb_work/$1.png.tmp" "$xvfb_work/$1.png"
}

# The game as the case's PATH asks: natively with SDL_VIDEODRIVER=wayland (native), or with no
# driver named, SDL's own choice: with both displays set (xwayland), or with only Wayland's
# (alone), where SDL's X11 driver finds no display. Natively SDL draws the window's pixels through
# Mesa's EGL, which it unloads as it quits, and LeakSanitizer cannot then tell whose Mesa's
# allocations were: the leak check is left to the X11 tests there.
start_case_game() {
  local folder=$work/$1
  mkdir -p "$folder"
  ((EUID == 0)) && chown 65534:65534 "$folder"
  if [[ $2 == native ]]; then
    comp_game_start "$folder" WAYLAND_DISPLAY="$wayland_display" SDL_VIDEODRIVER=wayland \
      LSAN_OPTIONS=detect_leaks=0 "${@:3}"
  elif [[ $2 == alone ]]; then
    comp_game_start "$folder" WAYLAND_DISPLAY="$wayland_display" LSAN_OPTIONS=detect_leaks=0 \
      "${@:3}"
  else
    comp_game_start "$folder" WAYLAND_DISPLAY="$wayland_display" DISPLAY="$x_display" "${@:3}"
  fi
}

# Esc: on the X11 backend as sway's seat takes it from the test's Xvfb; through XWayland as
# XWayland's own XTEST sends it to the window it has focused. Natively on the headless backend
# wtype's virtual keyboard is the only way in, and SDL 2.26 crashes on its keymap (in
# xkbcommon's xkb_keymap_key_get_syms_by_level), which no real keyboard has: there the game is
# closed through its window instead (sway's kill), and Esc is checked on the X11 backend.
xvfb_escape() { xdotool mousemove 100 100 key Escape; }
xwayland_escape() { "${comp_as[@]}" env DISPLAY="$x_display" xdotool key Escape; }
end_game() {
  local what=$1 backend=$2 path=$3
  if [[ $backend == x11 ]]; then
    comp_escape xvfb_escape || fail "$what: Esc did not end the game"
  elif [[ $path == xwayland ]]; then
    comp_escape xwayland_escape || fail "$what: Esc did not end the game"
  else
    sway_msg '[app_id="org.zennovar.Zennovar"] kill' >/dev/null
    game_wait_end 60 || fail "$what: closing its window did not end the game"
  fi
  [[ $game_status == 0 ]] || fail "$what: the game ended with status $game_status"
}

for case in "headless native 1" "headless xwayland 1" "headless native 2" "headless xwayland 2" \
  "headless alone 2" "x11 native 2"; do
  read -r backend path scale <<<"$case"
  name=$backend-$path-$scale
  if [[ $backend == x11 ]]; then
    xvfb_start "$work" 2560x1440x24
    ((EUID == 0)) && chown 65534:65534 "$work"
    # The unprivileged user reaches the Xvfb through its socket, as any local client.
  fi
  sway_start "$backend" "$scale" "$([[ $path == xwayland ]] && echo force || echo disable)"
  native=native
  [[ $path == xwayland ]] && native=""
  start_case_game "$name" "$path" ${native:+WAYLAND_DEBUG=client}
  wait_game_node
  read -r shell _ x y w h output <<<"$node"
  want_shell=$([[ -n $native ]] && echo xdg_shell || echo xwayland)
  [[ $shell == "$want_shell" ]] || fail "$case: the window came through $shell, not $want_shell"
  [[ "$x $y $w $h" == "$(output_rect "$sway_output")" && $output == "$sway_output" ]] ||
    fail "$case: the window is $w x $h at $x,$y on $output," \
      "not over $sway_output ($(output_rect "$sway_output"))"
  comp_poll_box "$name" grim_shot "$sway_output"
  comp_check_frame "$case" "$name" "$scale" "${native:-xwayland}"
  shot_keep "$name" "sway-$name"
  end_game "$case" "$backend" "${native:-xwayland}"
  comp_cleanup
  xvfb_cleanup
done

# sway held (stopped) while the game makes its window and sets the window's state: wlroots then
# comes to the window's creation after the state was set, and writes its own state over it as it
# maps the window (wlroots keeps only the states it knows, so no task-bar state is checked
# here). The game asks again once the window is mapped: it is full screen, not tiled.
sway_start headless 1 force
sway_pid=${comp_pids[-1]}
x_state() {
  local id
  id=$("${comp_as[@]}" env DISPLAY="$x_display" xdotool search --name Zennovar 2>/dev/null |
    head -n 1 || true)
  [[ -n $id ]] && "${comp_as[@]}" env DISPLAY="$x_display" xprop -id "$id" _NET_WM_STATE
}
state_set() { [[ $(x_state) == *_NET_WM_STATE_FULLSCREEN* ]]; }
kill -STOP "$sway_pid"
start_case_game held xwayland
deadline=$((SECONDS + 60))
until state_set; do
  if ((SECONDS >= deadline)) || ! kill -0 "$game_pid" 2>/dev/null; then
    kill -CONT "$sway_pid"
    fail "held sway: the game set no full-screen state on its window"
  fi
  sleep 0.1
done
kill -CONT "$sway_pid"
wait_game_node
end_game "held sway" headless xwayland
comp_cleanup

# Two headless outputs side by side: the first of 1280x720 at scale 1 and the second, focused,
# of another logical size, 1600x900 (natively at scale 2, through XWayland at 1). The game goes
# full screen there, not on the first, and its screen is that output's: its frame is not the
# first output's stretched (1.25x) or enlarged.
for case in "native 2" "xwayland 1"; do
  read -r path scale <<<"$case"
  name=second-$path
  sway_start headless 1 "$([[ $path == xwayland ]] && echo force || echo disable)"
  sway_msg create_output >/dev/null
  sway_msg output HEADLESS-2 mode $((1600 * scale))x$((900 * scale)) position 1280 0 \
    scale "$scale" >/dev/null
  sway_msg focus output HEADLESS-2 >/dev/null
  native=native
  [[ $path == xwayland ]] && native=""
  start_case_game "$name" "$path" ${native:+WAYLAND_DEBUG=client}
  wait_game_node
  read -r shell _ x y w h output <<<"$node"
  [[ $output == HEADLESS-2 && "$x $y $w $h" == "$(output_rect HEADLESS-2)" ]] ||
    fail "second output, $path: the window is $w x $h at $x,$y on $output," \
      "not over HEADLESS-2 ($(output_rect HEADLESS-2))"
  comp_poll_box "$name" grim_shot HEADLESS-2
  comp_logical="1600 900" comp_check_frame "second output, $path" "$name" "$scale" \
    "${native:-xwayland}"
  shot_keep "$name" "sway-$name"
  end_game "second output, $path" headless "${native:-xwayland}"
  comp_cleanup
done
echo "PASS"
