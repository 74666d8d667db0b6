#!/usr/bin/env bash
# Builds Zennovar for the browser with Debian's Emscripten and writes into build-web/ (or the
# folder --out names):
#
#   site/                        the static site: index.html, page.css, start.js and page.js
#                                (the page), site.js (its files' sizes and digests, its
#                                version), service-worker.js and zennovar.webmanifest with its
#                                icons (installed, offline), the game's zennovar.js, .wasm and
#                                .data (the three sound files and the font), the music's
#                                synthesizer (zen-synth.js, modules/) and its soundfont,
#                                licences/; any web server hosts it
#   zennovar-VERSION-web.zip     the same files, index.html at the zip's root
#
# First the libraries, from Debian's sources (packaging/web/libraries.sh, kept between runs),
# then the game and its tests in build-web/game. ./build-web.sh --test then runs those tests
# under node.
#
#   ./build-web.sh [--test] [--out DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/packaging/cross-build.sh"
cross_build_arguments "$@"
# Debian's node modules (acorn) for Emscripten's optimising links.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cross_build web "$root/cmake/emscripten-wasm32.cmake" ZEN_WEB_PREFIX

site="$out/site"
rm -rf "$site"
mkdir -p "$site/licences"
web="$root/src/backends/sdl/web"
cp "$root/packaging/web/index.html" "$root/packaging/web/page.css" \
  "$root/packaging/web/zennovar.webmanifest" "$web/start.js" "$web/page.js" "$site/"
cp "$game/zennovar.js" "$game/zennovar.wasm" "$game/zennovar.data" "$site/"
cp "$root/assets/icon/zennovar-32.png" "$site/zennovar.png"
# The installed page's icons, drawn from the icon's source as the desktop's are.
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$root/assets/src/icon/zennovar.svg" -o "$site/zennovar-$size.png"
done
# The page's synthesizer (zen-synth.js, on spessasynth_core as npm's lock pins it, which decodes
# Ogg samples with stb-vorbis), the modules it imports by name as the page's import map finds
# them, and General MIDI for it.
"$root/packaging/web/node-modules.sh" "$out/node"
cp "$root/src/backends/sdl/web/audio/zen-synth.js" "$site/"
synth_modules=(spessasynth_core stb-vorbis)
for module in "${synth_modules[@]}"; do
  mkdir -p "$site/modules/$module"
  cp "$out/node/node_modules/$module/dist/index.js" "$site/modules/$module/index.js"
done
# A page under a Content-Security-Policy without inline script can have no import map: the
# modules' imports by name become paths within the site.
sed -i 's|from "spessasynth_core"|from "./modules/spessasynth_core/index.js"|' "$site/zen-synth.js"
sed -i 's|from "stb-vorbis"|from "../stb-vorbis/index.js"|' "$site/modules/spessasynth_core/index.js"
if grep -qE '(from|import) *"[^./"][^"]*"|import\("[^./]' "$site/zen-synth.js" "$site"/modules/*/index.js; then
  echo "build-web.sh: a module of the site still imports by name" >&2
  exit 1
fi
# Of Debian's TimGM6mb only what the game's music plays, found in its MIDI file.
python3 "$root/packaging/web/subset-soundfont.py" "$root/data/zennovar.dat" \
  /usr/share/sounds/sf2/TimGM6mb.sf2 "$site/TimGM6mb.sf2"

# The licence of every part the site carries, each text from its own source or package.
licences="$site/licences"
cp "$root/LICENSE" "$licences/zennovar.txt"
for licence in "$out"/libraries/licences/*.txt; do
  # GoogleTest is only in the tests.
  [ "$(basename "$licence")" = googletest.txt ] || cp "$licence" "$licences/"
done
for module in "${synth_modules[@]}"; do
  cp "$out/node/node_modules/$module/LICENSE" "$licences/$module.txt"
done
{
  echo "The game's fonts, fonts/ZennovarSans-Regular.ttf and fonts/ZennovarSans-Bold.ttf in"
  echo "zennovar.data, are Liberation Sans from Debian's fonts-liberation2"
  echo "$(dpkg-query -W -f='${Version}' fonts-liberation2), cut to the characters the game's texts"
  echo "can need (packaging/web/subset-fonts.py) and renamed, as the licence below asks of a"
  echo "modified version of a font whose name is reserved."
  echo
  cat /usr/share/doc/fonts-liberation2/copyright
} >"$licences/fonts-liberation2.txt"
cat /usr/share/doc/timgm6mb-soundfont/copyright /usr/share/common-licenses/GPL-2 \
  >"$licences/timgm6mb-soundfont.txt"
# Emscripten's runtime and its C and C++ libraries are compiled into the game.
cp /usr/share/doc/emscripten/copyright "$licences/emscripten.txt"
{
  echo '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Zennovar: licences</title></head><body>'
  echo '<h1>Licences of the parts of this site</h1><ul>'
  for licence in "$licences"/*.txt; do
    name="$(basename "$licence")"
    echo "<li><a href=\"$name\">$name</a></li>"
  done
  echo '</ul></body></html>'
} >"$licences/index.html"

# The site's description: every file with its size and SHA-256, and a version that changes with
# any of them, for the page (site.js) and the service worker (its first line), which keeps that
# version's files in a cache of that name.
(cd "$site" && find . -type f ! -name site.js ! -name service-worker.js | sed 's|^\./||' | LC_ALL=C sort |
  while read -r name; do
    printf '%s %s %s\n' "$name" "$(stat -c %s "$name")" "$(sha256sum "$name" | cut -d' ' -f1)"
  done) >"$out/site-files.txt"
digest="$(sha256sum "$out/site-files.txt" | cut -c1-16)"
description="$(awk -v version="$version-$digest" '
  BEGIN { printf "{\"version\":\"%s\",\"files\":{", version }
  { printf "%s\"%s\":{\"size\":%s,\"sha256\":\"%s\"}", (NR > 1 ? "," : ""), $1, $2, $3; all = all (NR > 1 ? "," : "") "\"" $1 "\"" }
  END { printf "},\"all\":[%s,\"site.js\",\"service-worker.js\"]}", all }' "$out/site-files.txt")"
echo "self.zennovarSite = $description;" >"$site/site.js"
{ echo "self.zennovarSite = $description;"; cat "$web/service-worker.js"; } >"$site/service-worker.js"

zip_file="$out/zennovar-$version-web.zip"
rm -f "$zip_file"
(cd "$site" && zip -q -r -X "$zip_file" .)
echo "web: site $(du -sk "$site" | cut -f1) kB, $(basename "$zip_file") $(stat -c %s "$zip_file") bytes"

if $run_tests; then
  (cd "$game" && ctest --output-on-failure -j"$(nproc)" --timeout 600)
fi
