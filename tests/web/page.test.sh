#!/usr/bin/env bash
# Tier: web
# The browser build's site (build-web/site in the test build, made by build-web.sh) played in
# headless Chromium: the intro's title picture against the Linux game's frame, the question at
# 10 s, the stars in play, the hit's sound and the music in what the page played, the star ticks
# over 5 s of play (against the goal of 100 a second), and no error on the page's console. Its
# screenshots, and the Linux game's frames beside them, are kept in the test build's
# build-web/page-test/.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../support/web-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/web-test.sh"
web_site_begin
: "${ZEN_SIM:?the simulator}"
exec node "$ZEN_SOURCE_DIR/tests/web/page.mjs"
