#!/usr/bin/env bash
# Tier: web
# The page's script (src/backends/sdl/web/page.js) under node on a stand-in of the browser's objects:
# what it hands the game (the query's ZEN_ names only, as text; stdout and stderr to the
# console's log and warnings), which endings are errors on the console, what the start screen
# says after each, and a new game at each start (tests/web/page-script.mjs says what is
# checked). Skipped, with the reason, without node.
set -euo pipefail
root="${ZEN_SOURCE_DIR:?the repository}"
command -v node >/dev/null || { echo "SKIP: no node (deps/packages-web.txt)"; exit 77; }
exec node "$root/tests/web/page-script.mjs" "$root/src/backends/sdl/web/page.js"
