#!/usr/bin/env bash
# Installs what is missing, builds under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test through ctest: logic on the virtual clock, the SDL backend on its dummy
# drivers, the simulator, the fuzz targets' regression corpus, and the real program in a window
# under Xvfb; and the Windows build (build-windows.sh) with its tests and its installer under
# Wine, and the browser build (build-web.sh) with its tests under node; the libraries of
# either the first run builds and later runs reuse. GCC by default;
# ZEN_COMPILER=clang builds and runs the same with Clang in build-test-clang/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$root/build-test"
lists=(run test assets)
case "${ZEN_COMPILER:-gcc}" in
  gcc) ;;
  clang)
    build="$root/build-test-clang"
    lists+=(clang)
    export CC=clang CXX=clang++
    ;;
  *) echo "ZEN_COMPILER is gcc or clang" >&2; exit 2 ;;
esac
"$root/deps/install.sh" "${lists[@]}"
# The Windows build's tools: where they cannot be installed, its tests say so and are skipped.
"$root/deps/install.sh" windows || echo "test.sh: the Windows tools are not installed; the windows tests are skipped"
# The browser build's tools, the same way.
"$root/deps/install.sh" web || echo "test.sh: the browser build's tools are not installed; the web tests are skipped"
# Every tier, whatever an earlier configure of this folder kept in its cache.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DZEN_SANITIZE=ON -DZEN_WERROR=ON \
  -UZEN_TEST_TIERS >/dev/null
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
