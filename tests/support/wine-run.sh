#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix, the test build's own, never the user's:
#
#   tests/support/wine-run.sh PREFIX PROGRAM.exe ARGS...
#   tests/support/wine-run.sh PREFIX --server
#
# The first caller makes the prefix (wineboot, without Mono and Gecko, which no test needs)
# while the others wait on its lock. With --server it only makes the prefix and starts the
# prefix's wineserver to stay until `wineserver -k`: a run of many programs then has one server
# throughout, instead of one started by whichever program comes first and ended a few seconds
# after the last. Wine's own chatter is off but for its errors, which are what a program that
# failed to start leaves (WINEDEBUG overrides); the program's exit status is this script's.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PREFIX PROGRAM [ARGS...]" >&2; exit 2; }
prefix="$1"
shift
export WINEPREFIX="$prefix"
export WINEARCH=win64
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEDEBUG="${WINEDEBUG:--all,err+all}"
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
if [ "$1" = --server ]; then
  # The server and the prefix's own processes (services.exe and the rest, started with the
  # first program) outlive this script: none of them may hold the caller's output open, or a
  # test runner reading it would wait for them to the end.
  wineserver -p </dev/null >/dev/null 2>&1
  "$wine" wineboot </dev/null >/dev/null 2>&1
  exit 0
fi
exec "$wine" "$@"
