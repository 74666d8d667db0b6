#!/usr/bin/env bash
# Builds the libraries the browser game links (SDL2, FreeType, SDL2_ttf, SDL2_image, SDL2_mixer),
# and GoogleTest for its tests, from Debian's own source packages, compiled to WebAssembly with
# Debian's Emscripten into a prefix (packaging/debian-libraries.sh fetches, checks and builds
# them), with Emscripten's own toolchain file (what emcmake passes) under the project's:
#
#   packaging/web/libraries.sh BUILD_DIR      # the prefix is BUILD_DIR/libraries
#
# The game links the static libraries by their paths: Emscripten's own SDL ports would be
# downloaded, which this build never does.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/packaging/debian-libraries.sh"
stamp_inputs=(/usr/share/emscripten/emscripten-version.txt "$here/freetype/zen-ftmodule.h")
# Debian's node modules (acorn, which Emscripten's optimising links run) are not on the path of
# every node.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

configure_library() {  # configure_library NAME SOURCE_DIR
  case "$1" in
    # The browser's audio runs on the page's own thread; no threads are asked for.
    libsdl2) build "$2" "$1" -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF ;;
    # No MIDI player: the page's own synthesizer plays the music.
    libsdl2-mixer) build "$2" "$1" -DSDL2MIXER_MIDI=OFF ;;
    # The game's pictures are BMP and JPEG, its screenshots PNG: no other format is linked.
    libsdl2-image)
      build "$2" "$1" -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
        -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
        -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF ;;
    # Only the modules a TrueType font needs (freetype/zen-ftmodule.h).
    freetype)
      build "$2" "$1" "-DCMAKE_C_FLAGS=-I$here/freetype -DFT_CONFIG_MODULES_H=\\\"zen-ftmodule.h\\\"" ;;
    # The tests throw and catch exceptions through it.
    googletest) build "$2" "$1" -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fexceptions ;;
    *) build "$2" "$1" ;;
  esac
}
build_libraries "$root/cmake/emscripten-wasm32.cmake" ZEN_WEB_PREFIX "$@"
