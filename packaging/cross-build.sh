# Sourced by build-windows.sh and build-web.sh: the part of a cross build they share. The
# sourcing script sets root (the repository) first.
#
#   cross_build_arguments "$@"     reads [--test] into run_tests
#   cross_build PLATFORM TOOLCHAIN_FILE PREFIX_VARIABLE
#       installs deps/packages-PLATFORM.txt, builds the libraries into build-PLATFORM/libraries
#       (packaging/PLATFORM/libraries.sh), then the game and its tests in build-PLATFORM/game
#       with the toolchain file, which takes the libraries' prefix in PREFIX_VARIABLE; sets out,
#       game and version.

cross_build_arguments() {
  run_tests=false
  case "${1:-}" in
    --test) run_tests=true ;;
    "") ;;
    *) echo "usage: $0 [--test]" >&2; exit 2 ;;
  esac
}

cross_build() {
  local platform="$1" toolchain="$2" prefix_variable="$3"
  out="$root/build-$platform"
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
  version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$game/CMakeCache.txt")"
}
