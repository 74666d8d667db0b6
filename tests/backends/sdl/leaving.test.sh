#!/usr/bin/env bash
# Tier: window
# Windows end on a real X display while another thread posts notifications without pause (the
# backend's SdlBackendLeavingTest under Xvfb): no late wake-up reaches an ended window, so X
# reports no BadWindow and the process ends with status 0.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/xvfb.sh"
xvfb_require_tools
: "${ZEN_SDL_TESTS:?the test program of the SDL backend}"

work=$(mktemp -d)
trap 'xvfb_cleanup; rm -rf "$work"' EXIT
xvfb_start "$work" 1024x768x24

status=0
ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  "$ZEN_SDL_TESTS" --gtest_filter='SdlBackendLeavingTest.*' >"$work/out" 2>&1 || status=$?
if grep -q 'X Error' "$work/out" || ((status != 0)); then
  cat "$work/out"
  fail "windows ended under a posting thread: status $status"
fi
grep -q '\[  PASSED  \] 1 test' "$work/out" || { cat "$work/out"; fail "the test did not run"; }
echo "PASS"
