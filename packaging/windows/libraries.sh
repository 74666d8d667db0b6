#!/usr/bin/env bash
# Builds the libraries the Windows game links (SDL2, FreeType, SDL2_ttf, SDL2_image, SDL2_mixer),
# and GoogleTest for its tests, from Debian's own source packages, cross-compiled with mingw-w64
# into a prefix (packaging/debian-libraries.sh fetches, checks and builds them):
#
#   packaging/windows/libraries.sh BUILD_DIR      # the prefix is BUILD_DIR/libraries
#
# The libraries are static, so the game is one program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/packaging/debian-libraries.sh"
stamp_inputs=()

configure_library() {  # configure_library NAME SOURCE_DIR
  case "$1" in
    libsdl2) build "$2" "$1" -DSDL2_DISABLE_SDL2MAIN=OFF ;;
    # MIDI through Windows' own synthesizer (winmm).
    libsdl2-mixer) build "$2" "$1" -DSDL2MIXER_MIDI=ON -DSDL2MIXER_MIDI_NATIVE=ON ;;
    *) build "$2" "$1" ;;
  esac
}
build_libraries "$root/cmake/mingw-w64-x86_64.cmake" ZEN_WINDOWS_PREFIX "$@"
