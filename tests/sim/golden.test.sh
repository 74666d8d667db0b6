#!/usr/bin/env bash
# Tier: sim
# The simulator's whole output on a fixed set of scripts (golden/*.txt: the intro, play, every
# ending, nested boxes, files added and removed, the points drawn), compared byte for byte with
# the digests recorded in golden/expected.sha256. Any change to what the game does shows here;
# ZEN_GOLDEN_RECORD=1 writes the digests anew instead, after a change that is meant.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/golden"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
: > "$work/digests"
for script in "$here"/*.txt; do
  name="$(basename "$script" .txt)"
  read -r -a args <<< "$(sed -n 's/^# args: //p' "$script")"
  "$ZEN_SIM" "${args[@]}" "$script" > "$work/$name.jsonl"
  echo "$(sha256sum < "$work/$name.jsonl" | cut -d' ' -f1)  $name" >> "$work/digests"
done
if [ "${ZEN_GOLDEN_RECORD:-}" = 1 ]; then
  cp "$work/digests" "$here/expected.sha256"
  echo "recorded $(wc -l < "$work/digests") digests"
  exit 0
fi
while read -r digest name; do
  expected="$(awk -v n="$name" '$2 == n { print $1 }' "$here/expected.sha256")"
  if [ "$digest" != "$expected" ]; then
    echo "FAIL: $name: output differs ($(wc -l < "$work/$name.jsonl") lines, last: $(tail -n 1 "$work/$name.jsonl"))"
    failed=$((failed + 1))
  fi
done < "$work/digests"
[ "$(wc -l < "$here/expected.sha256")" -eq "$(wc -l < "$work/digests")" ] || {
  echo "FAIL: the scripts and the recorded digests do not match one to one"; failed=$((failed + 1)); }
total=$(wc -l < "$work/digests")
echo "$((total - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
