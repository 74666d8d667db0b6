#!/usr/bin/env bash
# Tier: web
# The browser's music synthesizer under node, on the game's own music beside the desktop
# channel's render of it (tests/web/synth-music.mjs says what is checked). Skipped, with the
# reason, without node or the soundfont.
set -euo pipefail
root="${ZEN_SOURCE_DIR:?the repository}"
build="${ZEN_BUILD_DIR:?the build}"
# shellcheck source-path=SCRIPTDIR source=../support/web-synth.sh
source "$root/tests/support/web-synth.sh" node npm
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rate_hz=44100
"$build/tests/zennovar_render_music" "$root/data/zennovar.dat" "$soundfont" "$rate_hz" \
  "$work/desktop.raw" > "$work/desktop.txt"
read -r _ length_ms < <(grep '^length_ms ' "$work/desktop.txt")
read -r _ end_frames < <(grep '^end_frames ' "$work/desktop.txt")
echo "desktop: length ${length_ms} ms, its end after ${end_frames} frames"
node "$root/tests/web/synth-music.mjs" "$root/data/zennovar.dat" "$soundfont" "$work/desktop.raw" \
  "$rate_hz" "$length_ms" "$end_frames"
