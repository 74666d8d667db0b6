#!/usr/bin/env bash
# Tier: sim
# Long games on the simulator: an hour of virtual time with scripted movement, and a storm of
# nested messages (the hit sound missing, the ship parked under the falling objects). Nobody
# answers a message once play has begun, so play goes on behind the open ones, each further
# ending or missing sound nesting another, until the loop's limit of open boxes holds the timers.
# Memory and the nesting of message boxes stay bounded, and the trace stays consistent.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
minutes="${ZEN_LONG_GAME_MINUTES:-60}"
until_ms=$((minutes * 60000))

# The player answers the question, then sweeps the pointer across the screen, back and forth.
python3 - "$until_ms" > "$work/sweep.txt" <<'PY'
import sys
until = int(sys.argv[1])
print("at 10100 ok")
t, x, step = 10200, 0, 700
while t < until:
    print(f"at {t} mouse {x}")
    x += step
    if x > 15360 or x < 0:
        step = -step
    t += 100
PY
# The storm: no hit sound, the ship under the bomb's path, nobody answering the messages.
cat > "$work/storm.txt" <<'SCRIPT'
at 10100 ok
at 10200 mouse 8700
SCRIPT

peak_kb() {  # runs the simulator, prints its peak resident memory in KiB
  python3 - "$@" <<'PY'
import resource, subprocess, sys
with open(sys.argv[1], "wb") as out:
    code = subprocess.run(sys.argv[2:], stdout=out).returncode
if code != 0:
    sys.exit(f"simulator exited with {code}")
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
}

check_trace() {  # the trace's own consistency; prints a summary line
  python3 - "$1" <<'PY'
import json, sys
open_boxes, deepest, last_t, ended, counts = 0, 0, 0, False, {}
for n, line in enumerate(open(sys.argv[1], encoding="utf-8"), 1):
    e = json.loads(line)
    assert not ended, f"line {n}: something after the end"
    assert e["t"] >= last_t, f"line {n}: time went back"
    last_t = e["t"]
    kind = e["event"]
    counts[kind] = counts.get(kind, 0) + 1
    if kind == "message":
        open_boxes += 1
        assert e["depth"] == open_boxes, f"line {n}: depth {e['depth']} with {open_boxes} open"
        deepest = max(deepest, open_boxes)
    elif kind == "dismiss":
        assert e["depth"] == open_boxes, f"line {n}: dismissed depth {e['depth']}"
        open_boxes -= 1
    elif kind == "tick":
        assert e["depth"] == open_boxes, f"line {n}: tick at depth {e['depth']}, {open_boxes} open"
    elif kind == "label":
        assert e["name"] in ("Label1", "Label4"), e
        assert str(int(e["text"])) == e["text"], f"line {n}: counter text {e['text']!r}"
    elif kind == "random":
        assert 0 <= e["value"] < 1, e
    elif kind == "end":
        ended = True
assert deepest <= 32, f"{deepest} boxes open at once"
assert last_t > 0
print(f"last t {last_t} ms, deepest {deepest} boxes, ended {ended}, "
      + ", ".join(f"{k} {v}" for k, v in sorted(counts.items())))
PY
}

files=zennovar.dat,zennova1.dat,zennova2.dat
short=$(peak_kb "$work/short.jsonl" "$ZEN_SIM" --files "$files" --until $((until_ms / 4)) "$work/sweep.txt")
long=$(peak_kb "$work/long.jsonl" "$ZEN_SIM" --files "$files" --until "$until_ms" "$work/sweep.txt")
echo "sweep: peak RSS ${short} KiB for $((minutes / 4)) min, ${long} KiB for ${minutes} min"
echo "sweep trace: $(check_trace "$work/long.jsonl")"
storm=$(peak_kb "$work/storm.jsonl" "$ZEN_SIM" --files zennovar.dat,zennova2.dat --until "$until_ms" "$work/storm.txt")
echo "storm: peak RSS ${storm} KiB for ${minutes} min"
echo "storm trace: $(check_trace "$work/storm.jsonl")"
grep -q '"title":"Error","text":"Не найден файл zennova1.dat, будете в тишине играть"' "$work/storm.jsonl"
# Memory must not grow with the length of the game: four times as long, at most 20 % more.
if [ "$long" -gt $((short * 12 / 10 + 2048)) ]; then
  echo "memory grew from ${short} KiB to ${long} KiB"; exit 1
fi
echo "1 passed, 0 failed"
