#!/usr/bin/env bash
# Installs what is missing, builds under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test through ctest: logic on the virtual clock, the SDL backend on its dummy
# drivers, the simulator, and the real program in a window under Xvfb.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/deps/install.sh" run test assets
cmake -S "$root" -B "$root/build-test" -DCMAKE_BUILD_TYPE=Debug -DZEN_SANITIZE=ON -DZEN_WERROR=ON >/dev/null
cmake --build "$root/build-test" -j"$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$root/build-test"
ctest --output-on-failure -j"$(nproc)" "$@"
