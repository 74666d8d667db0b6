# shellcheck shell=bash
# Sourced by build-windows.sh and build-web.sh: the part of a cross build they share. The
# sourcing script sets root (the repository) first.
#
#   cross_build_arguments "$@"     reads [--test] into run_tests and [--out DIR] into out_dir
#   cross_build PLATFORM TOOLCHAIN_FILE PREFIX_VARIABLE
#       installs deps/packages-PLATFORM.txt, builds the libraries into OUT/libraries
#       (packaging/PLATFORM/libraries.sh), then the game and its tests in OUT/game with the
#       toolchain file, which takes the libraries' prefix in PREFIX_VARIABLE; sets out, game and
#       version. OUT is --out's folder, or build-PLATFORM in the repository.

# shellcheck disable=SC2034  # run_tests and out_dir are read by the sourcing script
cross_build_arguments() {
  run_tests=false
  out_dir=""
  while (($# > 0)); do
    case "$1" in
      --test) run_tests=true ;;
      --out)
        [[ -n ${2:-} ]] || { echo "usage: $0 [--test] [--out DIR]" >&2; exit 2; }
        out_dir="$2"
        shift
        ;;
      *) echo "usage: $0 [--test] [--out DIR]" >&2; exit 2 ;;
    esac
    shift
  done
}

cross_build() {
  local platform="$1" toolchain="$2" prefix_variable="$3"
  out="${out_dir:-$root/build-$platform}"
  mkdir -p "$out"
  out="$(cd "$out" && pwd)"
  "$root/deps/install.sh" "$platform"
  local start=$SECONDS
  "$root/packaging/$platform/libraries.sh" "$out"
  echo "$platform: libraries ready in $((SECONDS - start)) s"

  start=$SECONDS
  game="$out/game"
  cmake -S "$root" -B "$game" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -D"$prefix_variable=$out/libraries" -DCMAKE_BUILD_TYPE=Release -DZEN_WERROR=ON >/dev/null
  cmake --build "$game" -j"$(nproc)"
  echo "$platform: game and tests built in $((SECONDS - start)) s"
  # shellcheck disable=SC2034  # read by the sourcing script
  version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$game/CMakeCache.txt")"
}
