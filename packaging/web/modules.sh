#!/usr/bin/env bash
# Installs the browser build's JavaScript parts (package-lock.json: the synthesizer and the
# browser tests' driver) into packaging/web/node_modules with npm ci, and again only when the
# lock file has changed since: a copy of the lock that was installed is kept beside them.
# puppeteer-core downloads no browser; the tests use Debian's Chromium.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
stamp="$here/node_modules/.installed-lock.json"
if [[ -f $stamp ]] && cmp -s "$stamp" "$here/package-lock.json"; then exit 0; fi
command -v npm >/dev/null || { echo "packaging/web/modules.sh: no npm (deps/packages-web.txt)" >&2; exit 1; }
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
cp "$here/package-lock.json" "$stamp"
