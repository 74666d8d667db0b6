# shellcheck shell=bash
# Sourced by the libraries' scripts of the cross builds (packaging/windows/libraries.sh,
# packaging/web/libraries.sh): SDL2, FreeType, SDL2_ttf, SDL2_image, SDL2_mixer and GoogleTest,
# built static from Debian's own source packages into a prefix, BUILD_DIR/libraries.
#
# The sourcing script defines configure_library NAME SOURCE_DIR, which calls build with the
# target's own options for NAME, and then calls
#   build_libraries TOOLCHAIN_FILE PREFIX_VARIABLE "$@"
# with the CMake toolchain file of the target, the variable that file takes the prefix in, and
# its own arguments (BUILD_DIR). Files besides those two that the prefix depends on (the
# compiler's version) may be named in the array stamp_inputs.
#
# The sources come through apt-get source with apt's directories pointed into BUILD_DIR/apt, so
# the machine's apt configuration and lists are neither read for sources nor changed. apt checks
# the archive's InRelease against Debian's archive keyring and every downloaded file against the
# hashes of that signed Sources index, and refuses what does not match. Each library's version
# and licence text are written into the prefix (versions.txt, licences/). A prefix built by the
# same scripts is kept: a second run only checks its stamp.

# name licence-file licence: the licence the library is taken under, its text from its own
# source. FreeType is dual-licensed; the FreeType License is the one taken.
library_packages=("libsdl2 LICENSE.txt Zlib" "freetype docs/FTL.TXT FTL"
  "libsdl2-ttf LICENSE.txt Zlib" "libsdl2-image LICENSE.txt Zlib" "libsdl2-mixer LICENSE.txt Zlib"
  "googletest LICENSE BSD-3-Clause")

# The options every target builds a library with: what the game asks of it and no more.
common_library_options() {  # common_library_options NAME: prints one option a line
  case "$1" in
    libsdl2) printf '%s\n' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
    freetype)
      # Outlines and bitmap fonts are all the game asks of it.
      printf '%s\n' -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    libsdl2-ttf) printf '%s\n' -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF ;;
    libsdl2-image)
      # JPEG, PNG and BMP through the built-in stb_image; nothing else is asked for.
      printf '%s\n' -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF ;;
    libsdl2-mixer)
      # Waves; which MIDI player, if any, is the target's.
      printf '%s\n' -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF -DSDL2MIXER_MIDI_TIMIDITY=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF ;;
    # Only the tests link it; it is not shipped.
    googletest) printf '%s\n' -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON ;;
  esac
}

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
  local options
  mapfile -t options < <(common_library_options "$name")
  cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -D"$prefix_variable=$prefix" -S "$src" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "${options[@]}" "$@" \
    >"$work/$name.configure.log" 2>&1 || { cat "$work/$name.configure.log" >&2; return 1; }
  cmake --build "$work/$name" -j"$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -50 "$work/$name.build.log" >&2; return 1; }
  cmake --install "$work/$name" >"$work/$name.install.log" 2>&1 ||
    { cat "$work/$name.install.log" >&2; return 1; }
  echo "libraries: $name built in $((SECONDS - start)) s"
}

build_libraries() {  # build_libraries TOOLCHAIN_FILE PREFIX_VARIABLE BUILD_DIR
  toolchain="$1"
  prefix_variable="$2"
  shift 2
  [ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; return 2; }
  mkdir -p "$1"
  local build_dir
  build_dir="$(cd "$1" && pwd)"
  prefix="$build_dir/libraries"
  local stamp="$prefix/.built-by"
  # What the prefix was built by: these scripts and the toolchain's files.
  local want
  # shellcheck disable=SC2154  # stamp_inputs is the sourcing script's
  want="$(cat "${BASH_SOURCE[0]}" "$0" "$toolchain" "${stamp_inputs[@]}" | sha256sum | cut -d' ' -f1)"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    return 0
  fi

  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  [ -f "$keyring" ] || { echo "libraries: no $keyring (debian-archive-keyring)" >&2; return 1; }
  local apt_dir="$build_dir/apt"
  sources="$build_dir/sources"
  work="$build_dir/library-builds"
  rm -rf "$apt_dir" "$sources" "$work" "$prefix"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" \
    "$sources" "$work" "$prefix/licences"

  # The source side of the Debian suite the machine installs its packages from.
  local repo
  # shellcheck disable=SC2016  # $(REPO_URI) and $(RELEASE) are apt's fields, not the shell's
  repo="$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
    awk '$2 !~ /-(security|updates|backports)$/ { print; exit }')"
  [ -n "$repo" ] || { echo "libraries: apt knows no Debian suite to take sources from" >&2; return 1; }
  echo "deb-src [signed-by=$keyring] $repo main" >"$apt_dir/sources.list"
  apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o APT::Get::AllowUnauthenticated=false -o Acquire::AllowInsecureRepositories=false)
  # apt's download sandbox user cannot write into a build folder of root's.
  [ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
  echo "libraries: the signed Sources index of $repo"
  apt-get "${apt_options[@]}" -qq update

  jobs="$(nproc)"
  : >"$prefix/versions.txt"
  local entry name licence licence_name src
  for entry in "${library_packages[@]}"; do
    read -r name licence licence_name <<<"$entry"
    src="$(fetch "$name" "$licence_name")"
    [ -d "$src" ] || { echo "libraries: $name did not unpack into $src" >&2; return 1; }
    cp "$src/$licence" "$prefix/licences/$name.txt"
    case "$name" in
      libsdl2-image)
        # stb_image, which decodes the pictures, is in its source under its own licence.
        sed -n '/^This software is available under 2 licenses/,/^\*\//p' "$src/stb_image.h" \
          >"$prefix/licences/stb_image.txt"
        ;;
    esac
    configure_library "$name" "$src"
    case "$name" in
      libsdl2-image)
        # Its installed configuration would still look for libjpeg and libpng, which stb_image
        # stands in for.
        sed -i 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
          "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
        ;;
    esac
  done
  echo "$want" >"$stamp"
}
