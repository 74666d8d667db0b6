#!/usr/bin/env bash
# Tier: web
# The browser build's site (build-web/site in the test build) as players meet it, in headless
# Chromium, case by case: the loading on a slowed network, a click before the scripts came, a
# phone by touch alone, every failure with its message, offline after one visit, and under a
# Content-Security-Policy. Its screenshots are kept in the test build's build-web/page-test/cases/.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../support/web-test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/web-test.sh"
web_site_begin
exec node "$ZEN_SOURCE_DIR/tests/web/page-cases.mjs"
