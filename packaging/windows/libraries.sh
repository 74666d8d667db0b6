#!/usr/bin/env bash
# Builds the libraries the Windows game links (SDL2, FreeType, SDL2_ttf, SDL2_image, SDL2_mixer),
# and GoogleTest for its tests, from Debian's own source packages, cross-compiled with mingw-w64
# into a prefix:
#
#   packaging/windows/libraries.sh BUILD_DIR      # the prefix is BUILD_DIR/libraries
#
# The sources come through apt-get source with apt's directories pointed into BUILD_DIR/apt, so
# the machine's apt configuration and lists are neither read for sources nor changed. apt checks
# the archive's InRelease against Debian's archive keyring and every downloaded file against the
# hashes of that signed Sources index, and refuses what does not match. The libraries are static,
# so the game is one program; each one's version and licence text are written into the prefix
# (versions.txt, licences/). A prefix built by this same script is kept: the second run only
# checks its stamp.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
mkdir -p "$1"
build="$(cd "$1" && pwd)"
prefix="$build/libraries"
stamp="$prefix/.built-by"
# What the prefix was built by: this script and the toolchain file.
want="$(cat "$0" "$root/cmake/mingw-w64-x86_64.cmake" | sha256sum | cut -d' ' -f1)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
  exit 0
fi

keyring=/usr/share/keyrings/debian-archive-keyring.gpg
[ -f "$keyring" ] || { echo "libraries.sh: no $keyring (debian-archive-keyring)" >&2; exit 1; }
apt_dir="$build/apt"
sources="$build/sources"
work="$build/library-builds"
rm -rf "$apt_dir" "$sources" "$work" "$prefix"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$sources" \
  "$work" "$prefix/licences"

# The source side of the Debian suite the machine installs its packages from.
repo="$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
  awk '$2 !~ /-(security|updates|backports)$/ { print; exit }')"
[ -n "$repo" ] || { echo "libraries.sh: apt knows no Debian suite to take sources from" >&2; exit 1; }
echo "deb-src [signed-by=$keyring] $repo main" >"$apt_dir/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o APT::Get::AllowUnauthenticated=false -o Acquire::AllowInsecureRepositories=false)
# apt's download sandbox user cannot write into a build folder of root's.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
echo "libraries: the signed Sources index of $repo"
apt-get "${apt_options[@]}" -qq update

jobs="$(nproc)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
# name licence-file licence: the licence the library is taken under, its text from its own
# source. FreeType is dual-licensed; the FreeType License is the one taken.
packages=("libsdl2 LICENSE.txt Zlib" "freetype docs/FTL.TXT FTL" "libsdl2-ttf LICENSE.txt Zlib"
  "libsdl2-image LICENSE.txt Zlib" "libsdl2-mixer LICENSE.txt Zlib"
  "googletest LICENSE BSD-3-Clause")
: >"$prefix/versions.txt"

fetch() {  # fetch NAME LICENCE: unpacks the source into $sources/NAME-VERSION, prints that folder
  local name="$1" licence="$2"
  (cd "$sources" && apt-get "${apt_options[@]}" -qq source --only-source "$name" >/dev/null)
  local dsc
  dsc="$(ls "$sources"/"${name}"_*.dsc)"
  local version
  version="$(sed -n 's/^Version: //p' "$dsc")"
  local upstream="${version%-*}"
  echo "$name $version $licence" >>"$prefix/versions.txt"
  echo "$sources/$name-${upstream#*:}"
}

build() {  # build SOURCE_DIR NAME CMAKE_OPTIONS...: configures, builds and installs into the prefix
  local src="$1" name="$2"
  shift 2
  local start=$SECONDS
  cmake -S "$src" -B "$work/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DZEN_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 ||
    { cat "$work/$name.configure.log" >&2; return 1; }
  cmake --build "$work/$name" -j"$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -50 "$work/$name.build.log" >&2; return 1; }
  cmake --install "$work/$name" >"$work/$name.install.log" 2>&1 ||
    { cat "$work/$name.install.log" >&2; return 1; }
  echo "libraries: $name built in $((SECONDS - start)) s"
}

for entry in "${packages[@]}"; do
  read -r name licence licence_name <<<"$entry"
  src="$(fetch "$name" "$licence_name")"
  [ -d "$src" ] || { echo "libraries.sh: $name did not unpack into $src" >&2; exit 1; }
  cp "$src/$licence" "$prefix/licences/$name.txt"
  case "$name" in
    libsdl2-image)
      # stb_image, which decodes the pictures, is in its source under its own licence.
      sed -n '/^This software is available under 2 licenses/,/^\*\//p' "$src/stb_image.h" \
        >"$prefix/licences/stb_image.txt"
      ;;
  esac
  case "$name" in
    libsdl2)
      build "$src" "$name" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF
      ;;
    freetype)
      # Outlines and Windows' bitmap fonts are all the game asks of it.
      build "$src" "$name" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
      ;;
    libsdl2-ttf)
      build "$src" "$name" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
      ;;
    libsdl2-image)
      # JPEG, PNG and BMP through the built-in stb_image; nothing else is asked for.
      build "$src" "$name" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
      # Its installed configuration would still look for libjpeg and libpng, which stb_image
      # stands in for.
      sed -i 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
        "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
      ;;
    libsdl2-mixer)
      # Waves, and MIDI through Windows' own synthesizer (winmm); no other format.
      build "$src" "$name" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MIDI=ON -DSDL2MIXER_MIDI_NATIVE=ON \
        -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF -DSDL2MIXER_MIDI_TIMIDITY=OFF -DSDL2MIXER_DEPS_SHARED=OFF
      ;;
    googletest)
      # Only the tests link it; it is not shipped.
      build "$src" "$name" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
      ;;
  esac
done
echo "$want" >"$stamp"
