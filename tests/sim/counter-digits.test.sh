#!/usr/bin/env bash
# Tier: sim
# A counter of more than one character shows more than its first one: pictures of the simulated
# screen taken while Label1 shows "-1" and while it shows "-14" differ inside the label's box,
# where "-14" is cut at the box's right edge rather than broken onto a hidden second line.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
files=zennovar.dat,zennova1.dat,zennova2.dat
fail() { echo "FAIL: $*"; exit 1; }

# The ship parked where the bomb keeps hitting it; the loss message is never answered, and the
# ticks that go on under it take the lives far below zero.
printf 'at 10100 ok\nat 10150 mouse 9000\n' > "$work/script.txt"
"$ZEN_SIM" --files "$files" --until 20000 "$work/script.txt" > "$work/trace.jsonl"

# The times to take the pictures: between "-1" and the next change, and after "-14".
times=$(python3 - "$work/trace.jsonl" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
lives = [(e["t"], e["text"]) for e in events if e["event"] == "label" and e["name"] == "Label1"]
texts = [text for _, text in lives]
assert "-1" in texts and "-14" in texts, texts
one = texts.index("-1")
fourteen = texts.index("-14")
assert lives[one + 1][0] - lives[one][0] >= 2, lives
after = lives[fourteen + 1][0] if fourteen + 1 < len(lives) else 20000
assert after - lives[fourteen][0] >= 2, lives
print((lives[one][0] + lives[one + 1][0]) // 2, (lives[fourteen][0] + after) // 2)
PY
) || fail "the lives did not go from -1 to -14"
read -r one_ms fourteen_ms <<< "$times"

"$ZEN_SIM" --files "$files" --until 20000 --shot "$one_ms=$work/one.png" \
  --shot "$fourteen_ms=$work/fourteen.png" "$work/script.txt" > /dev/null
# Label1's box: 1440, 120, 255 x 255 twips, pixels 96..112 x 8..24.
crop() { convert "$1" -crop "$2" +repage rgb:- | od -An -v -tx1 | tr -d ' \n'; }
one=$(crop "$work/one.png" 17x17+96+8)
fourteen=$(crop "$work/fourteen.png" 17x17+96+8)
[[ ${#one} == $((17 * 17 * 3 * 2)) ]] || fail "no picture of Label1's box"
[[ $one != "$fourteen" ]] || fail "Label1 shows \"-14\" as it shows \"-1\""
# The difference lies in the box's right part, where the 4 begins.
[[ $(crop "$work/one.png" 10x17+96+8) == $(crop "$work/fourteen.png" 10x17+96+8) ]] ||
  fail "\"-1\" itself is drawn differently in \"-14\""
echo "pictures at $one_ms ms (\"-1\") and $fourteen_ms ms (\"-14\") differ in Label1's box"
