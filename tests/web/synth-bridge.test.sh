#!/usr/bin/env bash
# Tier: web
# The game's side of the browser synthesizer (SpessaSynthMusic) compiled with Emscripten and
# run under node with the page's zen-synth.js: each call through EM_JS and each render into the
# wasm memory (tests/web/synth-bridge.cpp says what is checked). Skipped, with the reason,
# without Emscripten, node or the soundfont.
set -euo pipefail
root="${ZEN_SOURCE_DIR:?the repository}"
# shellcheck source-path=SCRIPTDIR source=../support/web-synth.sh
source "$root/tests/support/web-synth.sh" node npm em++
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The program reads the music file from the machine's own file system.
em++ -std=c++20 -O1 -Wall -Wextra -Werror -I"$root/src" -sNODERAWFS=1 -sEXIT_RUNTIME=1 \
  -sALLOW_MEMORY_GROWTH=1 "$root/tests/web/synth-bridge.cpp" \
  "$root/src/backends/sdl/web/audio/SpessaSynthMusic.cpp" "$root/src/ui/Warning.cpp" \
  "$root/src/backends/sdl/audio/MidiTimeline.cpp" "$root/src/io/ByteReader.cpp" \
  -o "$work/synth-bridge.js"
# The program is CommonJS beside an ES module: its folder says so.
echo '{"type": "commonjs"}' > "$work/package.json"
node --no-experimental-fetch "$root/tests/web/synth-bridge.mjs" "$work/synth-bridge.js" \
  "$soundfont" "$root/data/zennovar.dat"
