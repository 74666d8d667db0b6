#!/usr/bin/env bash
# Tier: web
# The browser tests' helper (tests/support/web-browser.mjs) on a stand-in page of this test's
# own: the local server, headless Chromium, the console and errors kept, the audio tap, the
# screenshots, and the browser ended by the test that started it.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../support/web-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/web-test.sh"
web_test_begin
exec node "$ZEN_SOURCE_DIR/tests/web/harness.mjs"
