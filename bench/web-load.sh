#!/usr/bin/env bash
# How the page loads, this tree's site beside an older one's, side by side
# (bench/web-load.mjs says what is measured): the bytes by the first frame, a click after 10 s
# at 10 Mbit/s to the first frame, and at 1.6 Mbit/s the progress and the first frame from
# opening the page. Reports; never fails on a figure.
#
#   bench/web-load.sh
#
# ZEN_SITE       the site to measure (this tree's, built by ./build-web.sh into build-web/site,
#                unless named)
# ZEN_OLD_SITE   the site to compare with; unless named, the site of ZEN_OLD_COMMIT (5fecf66,
#                the page before its bytes were cut) is built once in build-web/old-COMMIT/ from
#                a worktree of it there
# ZEN_RUNS, ZEN_CASES, ZEN_TRACE   as bench/web-load.mjs takes them
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build-web"
site="${ZEN_SITE:-}"
if [[ -z $site ]]; then
  "$root/build-web.sh" --out "$out" >/dev/null
  site="$out/site"
fi
old_site="${ZEN_OLD_SITE:-}"
if [[ -z $old_site ]]; then
  commit="${ZEN_OLD_COMMIT:-5fecf66}"
  old="$out/old-$commit"
  if [[ ! -f $old/build/site/index.html ]]; then
    [[ -d $old/tree ]] || git -C "$root" worktree add --detach "$old/tree" "$commit" >/dev/null
    "$old/tree/build-web.sh" --out "$old/build" >/dev/null
  fi
  old_site="$old/build/site"
fi
"$root/packaging/web/node-modules.sh" "$out/node"
export ZEN_WEB_NODE="$out/node"
echo "sites: old $old_site, new $site"
node "$root/bench/web-load.mjs" "old=$old_site" "new=$site"
