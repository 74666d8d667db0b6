#!/usr/bin/env bash
# Tier: web
# The browser build's part of the suite: build-web.sh (the libraries from Debian's sources the
# first time, kept afterwards; the game and its tests compiled to WebAssembly; the site and its
# zip), then the game's headless and framework tests under node through ctest. The site must
# hold the page, the game and its data, the soundfont and the licence of every part it ships.
# Skipped, with the reason, on a machine without the browser build's tools
# (deps/packages-web.txt).
set -euo pipefail
root="${ZEN_SOURCE_DIR:?the repository}"
for tool in emcc node npm ninja zip unzip rsvg-convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool (deps/packages-web.txt)"; exit 77; }
done
# The build lives in the test build's own folder, which no other tree or contributor's build
# shares.
out="${ZEN_BUILD_DIR:?the test build}/build-web"
"$root/build-web.sh" --out "$out"
site="$out/site"
for file in index.html page.css start.js page.js site.js service-worker.js zennovar.webmanifest \
  zennovar-192.png zennovar-512.png zennovar.js zennovar.wasm zennovar.data TimGM6mb.sf2 zen-synth.js \
  modules/spessasynth_core/index.js modules/stb-vorbis/index.js licences/spessasynth_core.txt \
  licences/stb-vorbis.txt \
  licences/zennovar.txt licences/libsdl2.txt licences/freetype.txt licences/libsdl2-ttf.txt \
  licences/libsdl2-image.txt licences/stb_image.txt licences/libsdl2-mixer.txt \
  licences/fonts-liberation2.txt licences/timgm6mb-soundfont.txt licences/emscripten.txt; do
  [ -s "$site/$file" ] || { echo "FAIL: the site has no $file"; exit 1; }
done
# The data the game opens in its working directory is in the package the page preloads.
for name in zennovar.dat zennova1.dat zennova2.dat fonts/ZennovarSans-Regular.ttf \
  fonts/ZennovarSans-Bold.ttf; do
  grep -q "\"filename\": *\"/$name\"" "$site/zennovar.js" ||
    { echo "FAIL: the page's file system has no /$name"; exit 1; }
done
# Nothing that Emscripten would have downloaded: SDL and its libraries are the ones built here.
if grep -q 'USE_SDL\|-lSDL2' "$out/game/build.ninja"; then
  echo "FAIL: the game links an Emscripten port of SDL"; exit 1
fi
# A host's Content-Security-Policy without inline script or style: the page has neither.
if grep -qiE '<script( type="[^"]*")?>|<style|style=' "$site/index.html"; then
  echo "FAIL: index.html has an inline script or style"; exit 1
fi
# The zip holds the site itself, index.html at its root, as hosts such as itch.io want it.
zip_file="$(ls "$out"/zennovar-*-web.zip)"
# grep reads the whole listing: one that stopped at the match would end unzip with SIGPIPE, a
# failure under pipefail.
unzip -Z1 "$zip_file" | grep -x index.html >/dev/null ||
  { echo "FAIL: $zip_file has no index.html at its root"; exit 1; }
echo "checked: the site's files, its preloaded data, its page without inline parts and its zip"
cd "$out/game"
ctest --output-on-failure -j"$(nproc)" --timeout 600
