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
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/packaging/debian-libraries.sh"
stamp_inputs=(/usr/share/emscripten/emscripten-version.txt)
# Debian's node modules (acorn, which Emscripten's optimising links run) are not on the path of
# every node.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

configure_library() {  # configure_library NAME SOURCE_DIR
  case "$1" in
    # The browser's audio runs on the page's own thread; no threads are asked for.
    libsdl2) build "$2" "$1" -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF ;;
    # No MIDI player: the page's own synthesizer plays the music.
    libsdl2-mixer) build "$2" "$1" -DSDL2MIXER_MIDI=OFF ;;
    # The tests throw and catch exceptions through it.
    googletest) build "$2" "$1" -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fexceptions ;;
    *) build "$2" "$1" ;;
  esac
}
build_libraries "$root/cmake/emscripten-wasm32.cmake" ZEN_WEB_PREFIX "$@"
