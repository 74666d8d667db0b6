#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix, the test build's own, never the user's:
#
#   tests/support/wine-run.sh PREFIX PROGRAM.exe ARGS...
#
# The first caller makes the prefix (wineboot, without Mono and Gecko, which no test needs)
# while the others wait on its lock. Wine's own chatter is off unless WINEDEBUG says otherwise;
# the program's exit status is this script's.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PREFIX PROGRAM [ARGS...]" >&2; exit 2; }
prefix="$1"
shift
export WINEPREFIX="$prefix"
export WINEARCH=win64
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEDEBUG="${WINEDEBUG:--all}"
wine=wine64
command -v wine64 >/dev/null || wine=/usr/lib/wine/wine64
[ -x "$(command -v "$wine")" ] || { echo "wine-run.sh: no wine64 (deps/packages-windows.txt)" >&2; exit 1; }
if [ ! -f "$prefix/.made" ]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -f "$prefix/.made" ]; then
    rm -rf "$prefix"
    "$wine" wineboot -i >/dev/null 2>&1
    # wineboot returns before the prefix is written out; the server ends when it is.
    wineserver -w
    touch "$prefix/.made"
  fi
  exec 9>&-
fi
exec "$wine" "$@"
