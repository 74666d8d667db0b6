#!/usr/bin/env bash
# Tier: web
# The browser's music synthesizer under node, on the game's own music beside the desktop
# channel's render of it (tests/web/synth-music.mjs says what is checked); and the page's own
# soundfont, the subset of it that packaging/web/subset-soundfont.py makes for the music, rendered
# by both synthesizers sample for sample as the whole font is. Skipped, with the reason, without
# node, python3 or the soundfont.
set -euo pipefail
root="${ZEN_SOURCE_DIR:?the repository}"
build="${ZEN_BUILD_DIR:?the build}"
# shellcheck source-path=SCRIPTDIR source=../support/web-synth.sh
source "$root/tests/support/web-synth.sh" node npm python3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rate_hz=44100
music="$root/data/zennovar.dat"
python3 "$root/packaging/web/subset-soundfont.py" "$music" "$soundfont" "$work/page.sf2"
"$build/tests/zennovar_render_music" "$music" "$soundfont" "$rate_hz" \
  "$work/desktop.raw" > "$work/desktop.txt"
# FluidSynth warns of the channels whose program 0 the page's soundfont has not.
"$build/tests/zennovar_render_music" "$music" "$work/page.sf2" "$rate_hz" \
  "$work/desktop-page.raw" > "$work/desktop-page.txt" 2>"$work/desktop-page.log" ||
  { cat "$work/desktop-page.log"; exit 1; }
if cmp -s "$work/desktop.raw" "$work/desktop-page.raw"; then
  echo "ok: FluidSynth renders the whole music from the page's soundfont as from the whole font"
else
  echo "FAIL: FluidSynth's render from the page's soundfont differs: $(cmp "$work/desktop.raw" \
    "$work/desktop-page.raw" 2>&1 | head -n 1)"
  exit 1
fi
read -r _ length_ms < <(grep '^length_ms ' "$work/desktop.txt")
read -r _ end_frames < <(grep '^end_frames ' "$work/desktop.txt")
echo "desktop: length ${length_ms} ms, its end after ${end_frames} frames"
node "$root/tests/web/synth-music.mjs" "$music" "$soundfont" "$work/desktop.raw" \
  "$rate_hz" "$length_ms" "$end_frames" "$work/page.sf2"
