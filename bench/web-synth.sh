#!/usr/bin/env bash
# The browser's music synthesizer against the desktop's, side by side: the game's music rendered
# whole by zen-synth.js under node and by FluidSynth behind the same channel rules
# (tests/support/render-music, from a release build in build-release/), both at once, three
# times; prints each one's CPU per second of music and their ratio. Reports; never fails on a
# figure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target zennovar_render_music >/dev/null
"$root/packaging/web/node-modules.sh" "$build/web-node"
export ZEN_SYNTH_JS="$build/web-node/zen-synth.js"
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
music="$root/data/zennovar.dat"
rate_hz=44100
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
TIMEFORMAT='%U %S'
for run in 1 2 3; do
  { time node "$root/bench/web-synth.mjs" "$music" "$soundfont" "$rate_hz" 512 \
      > "$work/browser.txt"; } 2> "$work/browser.time" &
  browser=$!
  { time "$build/tests/zennovar_render_music" "$music" "$soundfont" "$rate_hz" "$work/desktop.raw" \
      > "$work/desktop.txt"; } 2> "$work/desktop.time" &
  desktop=$!
  wait "$browser" "$desktop"
  python3 - "$work" "$run" <<'PY'
import sys
work, run = sys.argv[1], sys.argv[2]
browser = dict(zip(*[iter(open(f"{work}/browser.txt").read().split())] * 2))
desktop = dict(zip(*[iter(open(f"{work}/desktop.txt").read().split())] * 2))
seconds = int(desktop["length_ms"]) / 1000
user, system = map(float, open(f"{work}/desktop.time").read().split())
desktop_ms = (user + system) * 1000 / seconds
browser_ms = float(browser["cpu_ms_per_music_s"])
b_user, b_system = map(float, open(f"{work}/browser.time").read().split())
print(f"run {run}: browser synthesizer {browser_ms:.1f} ms of CPU per s of music (render alone; "
      f"whole node process {(b_user + b_system) * 1000 / seconds:.1f}, load {browser['load_ms']} ms), "
      f"FluidSynth {desktop_ms:.1f} (whole process, soundfont load included): "
      f"ratio {browser_ms / desktop_ms:.2f}")
PY
done
