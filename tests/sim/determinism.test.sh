#!/usr/bin/env bash
# Tier: sim
# The simulator runs the real game on the virtual clock: the same input gives the same output,
# byte for byte, and a minute of play takes well under a second.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/script.txt" <<'SCRIPT'
# answer the question, steer, and leave
at 10200 ok
at 11000 mouse 4000
at 12000 key 39
at 15000 remove zennova1.dat
at 30000 add zennova1.dat
at 30500 ok
at 31000 ok
SCRIPT
args=(--files "zennovar.dat,zennova1.dat,zennova2.dat" --until 60000 "$work/script.txt")
start=$(date +%s%N)
"$ZEN_SIM" "${args[@]}" > "$work/a.jsonl"
end=$(date +%s%N)
"$ZEN_SIM" "${args[@]}" > "$work/b.jsonl"
cmp "$work/a.jsonl" "$work/b.jsonl"
lines=$(wc -l < "$work/a.jsonl")
echo "runs identical: $lines lines, first run $(( (end - start) / 1000000 )) ms (this build)"
# The barrels missed in the meantime end the game when the fuel message is dismissed at 30.5 s.
[ "$lines" -gt 4000 ] || { echo "too little output"; exit 1; }
# With every point traced too (a shorter run: each star tick draws 300 of them).
"$ZEN_SIM" --points --until 11000 "${args[@]:0:2}" "$work/script.txt" > "$work/p1.jsonl"
"$ZEN_SIM" --points --until 11000 "${args[@]:0:2}" "$work/script.txt" > "$work/p2.jsonl"
cmp "$work/p1.jsonl" "$work/p2.jsonl"
grep -q '"event":"clear"' "$work/p1.jsonl"
grep -q '"event":"window","width":15360,"height":11520' "$work/a.jsonl"
grep -q '"event":"message","depth":1,"title":"Zennovar","text":"Нажмите ОК как будете готовы."' "$work/a.jsonl"
grep -q '"t":12000,"event":"move","name":"gg"' "$work/a.jsonl"
# Every line is one JSON object with "t" and "event".
python3 - "$work/a.jsonl" <<'PY'
import json, sys
last = 0
for n, line in enumerate(open(sys.argv[1], encoding="utf-8"), 1):
    obj = json.loads(line)
    assert "t" in obj and "event" in obj, n
    assert obj["t"] >= last, ("time went back", n)
    last = obj["t"]
PY
# Bad input is refused with a usage message, not run.
if "$ZEN_SIM" --screen 0x0 >/dev/null 2>"$work/err"; then echo "accepted a 0x0 screen"; exit 1; fi
grep -q usage "$work/err"
printf 'at ten ok\n' > "$work/bad.txt"
if "$ZEN_SIM" "$work/bad.txt" >/dev/null 2>"$work/err"; then echo "accepted a bad script"; exit 1; fi
grep -q "script line 1" "$work/err"
echo "1 passed, 0 failed"
