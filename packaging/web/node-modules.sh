#!/usr/bin/env bash
# Installs the browser build's JavaScript parts (package-lock.json: the synthesizer, the test
# driver) from the npm registry into DIR/node_modules, with this folder's package.json and lock
# beside them, and the page's own modules (zen-synth.js, from the browser's platform folder)
# into DIR, where they find those parts by their bare names as the page's import map has them
# find them; never into the source tree. Once for each lock file: a stamp of the lock's checksum
# says what is there. Runs no package's install scripts. Several builds and tests may
# call it at once on one DIR; one installs while the others wait.
#
#   packaging/web/node-modules.sh DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
web_platform="$here/../../src/backends/sdl/web"
[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
command -v npm >/dev/null || { echo "node-modules.sh: no npm (the nodejs package)" >&2; exit 2; }
mkdir -p "$1"
dir="$(cd "$1" && pwd)"
exec 9>"$dir/.node-modules.lock"
flock 9
wanted="$(sha256sum "$here/package.json" "$here/package-lock.json" | sha256sum | cut -d' ' -f1)"
stamp="$dir/node_modules/.zen-lock-sha256"
if [ "$(cat "$stamp" 2>/dev/null)" != "$wanted" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$dir/"
  (cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >&2)
  echo "$wanted" > "$stamp"
fi
# Replaced whole, so that a test importing it meanwhile reads one version or the other.
page_modules=(audio/zen-synth.js)
for module in "${page_modules[@]}"; do
  name="$(basename "$module")"
  cp "$web_platform/$module" "$dir/.$name.new"
  mv -f "$dir/.$name.new" "$dir/$name"
done
