#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the game in the folder that holds
# its sound files.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/deps/install.sh" run
cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DZEN_TESTS=OFF >/dev/null
cmake --build "$root/build-release" --target zennovar -j"$(nproc)"
cd "$root/data"
exec "$root/build-release/zennovar" "$@"
