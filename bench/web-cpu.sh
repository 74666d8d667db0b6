#!/usr/bin/env bash
# The page's CPU in play beside the desktop game's at the same size, and the share of it that
# is the music, side by side in one run (bench/web-cpu.mjs says how): the desktop game (ZEN_BIN,
# a release build) on an Xvfb of its own with SDL's software renderer and the dummy audio
# driver, the site (ZEN_SITE, this tree's build-web/site by ./build-web.sh unless named) in
# headless Chromium as it is and without its soundfont. ZEN_RUNS runs (3) of ZEN_PLAY_SECONDS
# (3) at ZEN_SIZE (800x600), everything started afresh for each. Reports; never fails on a
# figure.
#
#   ZEN_BIN=build-bench/zennovar bench/web-cpu.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/deps/install.sh" bench
# shellcheck source-path=SCRIPTDIR source=../tests/support/xvfb.sh
source "$root/tests/support/xvfb.sh"
xvfb_require_tools
: "${ZEN_BIN:?the desktop game, built for release}"
out="$root/build-web"
site="${ZEN_SITE:-}"
if [[ -z $site ]]; then
  "$root/build-web.sh" --out "$out" >/dev/null
  site="$out/site"
fi
size=${ZEN_SIZE:-800x600}
runs=${ZEN_RUNS:-3}
seconds=${ZEN_PLAY_SECONDS:-3}
"$root/packaging/web/node-modules.sh" "$out/node"
export ZEN_WEB_NODE="$out/node"
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
work=$(mktemp -d)
trap 'xvfb_cleanup; rm -rf "$work"' EXIT
# The same site without its soundfont: the same game, silent.
cp -r "$site" "$work/silent"
rm "$work/silent/TimGM6mb.sf2"
for run in $(seq 1 "$runs"); do
  game="$work/game-$run"
  mkdir -p "$game"
  cp "$root"/data/*.dat "$game"/
  xvfb_start "$game" "${size}x24"
  game_start "$game"
  echo "run $run ($size, ${seconds} s of play, load $(cut -d' ' -f1 /proc/loadavg)):"
  node "$root/bench/web-cpu.mjs" "$site" "$work/silent" "$game_pid" "$game_report" \
    "$xvfb_pid" "$DISPLAY" "${size%x*}" "${size#*x}" "$seconds" | sed 's/^/  /'
  xvfb_cleanup
done
