# shellcheck shell=bash
# Sourced by the tests of the browser's synthesizer: skips (77, saying why) without the tools
# named or the soundfont, then puts zen-synth.js beside its node_modules in the build's own
# folder (packaging/web/node-modules.sh) and names it in ZEN_SYNTH_JS; sets soundfont.
#
#   source tests/support/web-synth.sh node npm [em++]
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
for tool in "$@"; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool (deps/packages-web.txt)"; exit 77; }
done
[ -f "$soundfont" ] || { echo "SKIP: no $soundfont (timgm6mb-soundfont)"; exit 77; }
"${ZEN_SOURCE_DIR:?the repository}/packaging/web/node-modules.sh" "${ZEN_BUILD_DIR:?the build}/web-node"
export ZEN_SYNTH_JS="$ZEN_BUILD_DIR/web-node/zen-synth.js"
