#!/usr/bin/env bash
# Tier: unit
# One version everywhere: the CMake project's, which the build hands the program, is the newest
# entry of debian/changelog, the newest release of the AppStream metainfo, the manual page's
# and what `zennovar --version` prints.
set -euo pipefail
: "${ZEN_BIN:?the game}" "${ZEN_SOURCE_DIR:?the repository}"
fail() { echo "FAIL: $*"; exit 1; }

project=$(sed -nE 's/^project\(zennovar VERSION ([0-9]+\.[0-9]+\.[0-9]+)[ )].*/\1/p' \
  "$ZEN_SOURCE_DIR/CMakeLists.txt")
[[ -n $project ]] || fail "no version in CMakeLists.txt's project()"

changelog=$(sed -nE '1s/^zennovar \(([^)]*)\) .*/\1/p' "$ZEN_SOURCE_DIR/debian/changelog")
# The first release element is the newest.
metainfo=$(grep -m1 -oE '<release version="[^"]*"' \
  "$ZEN_SOURCE_DIR/packaging/org.zennovar.Zennovar.metainfo.xml" | sed -E 's/.*"(.*)"/\1/')
manual=$(sed -nE 's/^\.TH ZENNOVAR 6 [^ ]+ "Zennovar ([^"]*)".*/\1/p' "$ZEN_SOURCE_DIR/packaging/zennovar.6")
program=$(env -u DISPLAY -u WAYLAND_DISPLAY "$ZEN_BIN" --version) || fail "zennovar --version failed"

failures=0
for pair in "debian/changelog:$changelog" "the metainfo's newest release:$metainfo" \
  "the manual page:$manual" "zennovar --version:${program#zennovar }"; do
  where=${pair%%:*} version=${pair#*:}
  if [[ $version != "$project" ]]; then
    echo "FAIL: $where says '$version', the project $project"
    failures=$((failures + 1))
  fi
done
[[ $program == "zennovar $project" ]] || {
  echo "FAIL: zennovar --version printed '$program'"
  failures=$((failures + 1))
}
# The changelog's and the metainfo's newest entries are of the same day.
changelog_day=$(date -u -d "$(sed -nE 's/^ -- .*>  (.*)$/\1/p' "$ZEN_SOURCE_DIR/debian/changelog" | head -n 1)" +%F)
metainfo_day=$(grep -m1 -oE '<release version="[^"]*" date="[^"]*"' \
  "$ZEN_SOURCE_DIR/packaging/org.zennovar.Zennovar.metainfo.xml" | sed -E 's/.*date="(.*)"/\1/')
[[ $changelog_day == "$metainfo_day" ]] || {
  echo "FAIL: the changelog's newest entry is of $changelog_day, the metainfo's of $metainfo_day"
  failures=$((failures + 1))
}
echo "version $project; $failures disagreements"
((failures == 0))
