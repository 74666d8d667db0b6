# shellcheck shell=bash
# Shared by the tests that run the real program under a real Wayland compositor (sway, weston),
# natively and through XWayland: the unprivileged user they run as, a private runtime folder,
# the game started there, its message box found in a screenshot, and Esc until it ends.
# Source it after tests/support/xvfb.sh (its fail and cleanup).
#
#   comp_require TOOL...        every tool is on PATH, else skip (77) naming it
#   comp_work                   $work, a fresh folder (also $xvfb_work) that the user can
#                               reach, removed at the exit with what ran in it (the EXIT trap)
#   comp_user_setup             $comp_as: the command prefix that runs as an unprivileged
#                               user (nobody when the test runs as root: sway refuses root);
#                               after comp_work, which holds a copy of a game nobody cannot reach
#   comp_runtime WORK           a fresh XDG_RUNTIME_DIR in WORK that user owns
#   comp_game_start WORK ENV... the game ($ZEN_BIN) as that user in WORK with ENV set
#   comp_box NAME               the message box in screenshot WORK/NAME.png: "X Y W H" of its
#                               light face and edge, or nothing
#   comp_until WHAT CMD...      CMD until it holds (within 60 s, while the game runs), else
#                               fails saying WHAT was awaited
#   comp_poll_box NAME SHOT...  SHOT NAME... (a screenshot into WORK/NAME.png) until the box
#                               shows with its face grey, its place and size in $box
#   comp_check_frame CASE NAME SCALE PATH [SMOOTHED]
#                               the picture NAME of an output of $comp_logical logical pixels
#                               ("1280 720" unless set) at SCALE: its size, the box centred at
#                               the size of the first case's ($comp_box_one) times SCALE, the
#                               game's pixels squares of SCALE (unless SMOOTHED: the compositor
#                               enlarges smoothed), and
#                               natively (PATH native) at a SCALE above 1 the game's frames at
#                               the output's pixels (its WAYLAND_DEBUG=client log on stderr)
#   comp_escape PRESS           PRESS (a command sending one Esc) until the game ends, each
#                               box it dismisses followed by another; status in $game_status

# shellcheck disable=SC2034  # game_pid, game_report, game_started_us are xvfb.sh's
comp_pids=()
comp_as=()

comp_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || {
      echo "SKIP: missing $tool (see deps/packages-test.txt)"
      exit 77
    }
  done
}

comp_work() {
  work=$(mktemp -d)
  chmod 755 "$work"
  xvfb_work=$work
  trap _comp_exit EXIT
}
_comp_exit() {
  comp_cleanup
  xvfb_cleanup
  rm -rf "$work"
}

comp_user_setup() {
  comp_as=()
  if ((EUID == 0)); then
    command -v setpriv >/dev/null || { echo "SKIP: running as root without setpriv"; exit 77; }
    comp_as=(setpriv --reuid 65534 --regid 65534 --clear-groups --)
    # The game must be reachable by that user: where its build is not (a clone in a folder of
    # mode 700, as mktemp -d makes), a copy in the work folder runs instead.
    if ! "${comp_as[@]}" test -x "$ZEN_BIN"; then
      install -m 755 "$ZEN_BIN" "$work/zennovar"
      ZEN_BIN=$work/zennovar
    fi
    "${comp_as[@]}" test -x "$ZEN_BIN" || {
      echo "SKIP: the game ($ZEN_BIN) cannot be run by the unprivileged user nobody"
      exit 77
    }
  fi
}

comp_runtime() {
  comp_run=$1/run
  rm -rf "$comp_run"
  mkdir -m 700 "$comp_run"
  ((EUID == 0)) && chown 65534:65534 "$comp_run" "$1"
  return 0
}

# Starts COMMAND... as the test's user in the background, remembered for comp_cleanup.
comp_spawn() {
  local log=$1
  shift
  "${comp_as[@]}" env XDG_RUNTIME_DIR="$comp_run" "$@" >"$log" 2>&1 &
  comp_pids+=($!)
}

comp_game_start() {
  local work=$1
  shift
  game_started_us=${EPOCHREALTIME//[!0-9]/}
  (cd "$work" && exec "${comp_as[@]}" env -i PATH="$PATH" HOME="$work" \
    XDG_RUNTIME_DIR="$comp_run" SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    SDL_FRAMEBUFFER_ACCELERATION=0 ZEN_REPORT_MESSAGES=1 "$@" "$ZEN_BIN" \
    >"$work/stdout" 2>"$work/stderr") &
  game_pid=$!
  game_report=$work/stderr
}

# The game's message box ("Error": no music file in the work folder): the bounding box of the
# largest patch of light pixels (its grey face and white edge, more than half bright), as
# "X Y W H", or nothing when the shot shows none. A compositor's pointer is a smaller patch, and
# a compositor that enlarges with smoothing leaves the half-bright edge where it was.
comp_box() {
  # shellcheck disable=SC2154  # xvfb_work is set by the test, as for xvfb.sh's shots
  convert "$xvfb_work/$1.png" -alpha off -colorspace gray -threshold 50% \
    -define connected-components:verbose=true -connected-components 8 null: 2>/dev/null |
    awk '$NF == "gray(255)" && $4 > best { best = $4; box = $2 }
      END {
        if (split(box, p, /[x+]/) == 4 && p[1] > 100 && p[2] > 50) print p[3], p[4], p[1], p[2]
      }'
}

comp_until() {
  local what=$1 deadline=$((SECONDS + 60))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "not within 60 s: $what"
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before $what"
    sleep 0.1
  done
}

_comp_shot_box() {
  local name=$1 shot=$2
  shift 2
  "$shot" "$name" "$@" || return 1
  [[ -f $xvfb_work/$name.png ]] || return 1
  box=$(comp_box "$name")
  [[ -n $box ]] || return 1
  # The compositor's own effects (a fade as a window maps) are over once the face is its grey.
  local bx by bw bh
  read -r bx by bw bh <<<"$box"
  [[ $(convert "$xvfb_work/$name.png" -format "%[hex:p{$((bx + bw / 8)),$((by + bh * 7 / 8))}]" \
    info:) == C0C0C0* ]]
}
comp_poll_box() { comp_until "its message box in the picture $1" _comp_shot_box "$@"; }

# Every scale x scale square of the crop is of one colour: the crop sampled down and enlarged
# again with nearest pixels is the crop itself.
_comp_blocky() {
  local name=$1 scale=$2 x=$3 y=$4 w=$5 h=$6 differ
  differ=$(convert "$xvfb_work/$name.png" -crop "${w}x${h}+$x+$y" +repage -alpha off \
    \( +clone -sample "$((100 / scale))%" -sample "$((scale * 100))%" \) \
    -metric AE -compare -format '%[distortion]' info: 2>/dev/null || true)
  [[ $differ == 0 ]]
}

comp_box_one=""
comp_logical="1280 720"
comp_check_frame() {
  local what=$1 name=$2 scale=$3 path=$4 smoothed=${5:-} size bx by bw bh ow oh lw lh
  read -r bx by bw bh <<<"$box"
  read -r lw lh <<<"$comp_logical"
  size=$(identify -format '%w %h' "$xvfb_work/$name.png")
  [[ $size == "$((lw * scale)) $((lh * scale))" ]] || fail "$what: the picture is $size"
  [[ -n $comp_box_one ]] || comp_box_one="$bw $bh"
  read -r ow oh <<<"$comp_box_one"
  # The game's screen is the output's logical size at any scale, and its box the same size
  # in the game's pixels: at scale 2 twice as large in the output's. Smoothing may take a pixel
  # of the output's off the edge or add one.
  local slack=0
  [[ -z $smoothed ]] || slack=$scale
  ((bw >= ow * scale - slack && bw <= ow * scale + slack && bh >= oh * scale - slack &&
    bh <= oh * scale + slack)) ||
    fail "$what: the box is ${bw}x$bh in the output's pixels, not ${ow}x$oh times $scale"
  local across=$((bx * 2 + bw - lw * scale)) down=$((by * 2 + bh - lh * scale))
  ((across >= -scale - slack && across <= scale + slack)) ||
    fail "$what: the box ($box) is not centred across the output"
  ((down >= -2 * scale - slack && down <= 2 * scale + slack)) ||
    fail "$what: the box ($box) is not centred down the output"
  # Below the title bar, whose gradient is drawn finer than the game's pixels when the game
  # enlarges itself (each step a line of the window's pixels).
  [[ -n $smoothed ]] ||
    _comp_blocky "$name" "$scale" "$bx" "$((by + bh * 2 / 5 / scale * scale))" "$bw" \
      "$((bh * 3 / 5 / scale * scale))" ||
    fail "$what: the game's pixels are not squares of $scale x $scale in the box's face"
  if [[ $path == native ]] && ((scale > 1)); then
    grep -q "wl_surface@[0-9]*\.set_buffer_scale($scale)" "$xvfb_work/$name/stderr" ||
      fail "$what: the game's frames are not at the output's pixels (no buffer scale $scale)"
  fi
}

comp_escape() {
  local press=$1 presses=0 unanswered=0 before
  while ((presses < 100 && unanswered < 3)); do
    before=$(game_dismissals)
    $press || true
    presses=$((presses + 1))
    if _game_wait_answer $((unanswered < 2 ? 10 : 60)) $((before + 1)); then
      return 0
    fi
    (($(game_dismissals) > before)) && unanswered=0 || unanswered=$((unanswered + 1))
  done
  return 1
}

comp_cleanup() {
  local pid
  for pid in "${comp_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${comp_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  comp_pids=()
}
