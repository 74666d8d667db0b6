#!/usr/bin/env bash
# Tier: windows
# The Windows build's part of the suite: build-windows.sh (the libraries from Debian's sources
# the first time, kept afterwards; the game and its tests cross-built; the installer and the
# zip), then the game's unit and SDL-backend tests under Wine through ctest, in a fresh prefix.
# The PE header of the game must ask for ASLR with high entropy and DEP. Skipped, with the
# reason, on a machine without the Windows tools (deps/packages-windows.txt).
set -euo pipefail
root="${ZEN_SOURCE_DIR:?the repository}"
for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-objdump wine wineserver makensis \
  ninja zip; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool (deps/packages-windows.txt)"; exit 77; }
done
# The build lives in the test build's own folder, which no other tree or contributor's build
# shares.
out="${ZEN_BUILD_DIR:?the test build}/build-windows"
"$root/build-windows.sh" --out "$out"
game="$out/game"

flags=$(x86_64-w64-mingw32-objdump -p "$game/zennovar.exe")
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  grep -qw "$flag" <<<"$flags" || { echo "FAIL: zennovar.exe lacks $flag in its PE header"; exit 1; }
done
grep -q 'Subsystem.*(Windows GUI)' <<<"$flags" || { echo "FAIL: zennovar.exe is not a windowed program"; exit 1; }
echo "checked: zennovar.exe asks for HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT, a windowed program"

# A prefix of this run's own, made before any test starts, and one wineserver for the whole run,
# which this script starts and ends.
prefix="$game/wine-prefix"
rm -rf "$prefix" "$prefix.lock"
"$root/tests/support/wine-run.sh" "$prefix" --server
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true' EXIT
cd "$game"
ctest --output-on-failure -j"$(nproc)" --timeout 600
