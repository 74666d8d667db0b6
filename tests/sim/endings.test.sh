#!/usr/bin/env bash
# Tier: sim
# Two whole games on the simulator, each to its ending: the ship parked off the screen misses
# every barrel until the fuel runs out; the ship parked in the bomb's path loses its lives. The
# ending's message bears the game's title, and dismissing it ends the program at once.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
files=zennovar.dat,zennova1.dat,zennova2.dat
fail() { echo "FAIL: $*"; exit 1; }

# run NAME X_TWIPS OK_MS: answers the question, parks the ship, dismisses at OK_MS.
run() {
  printf 'at 10100 ok\nat 10150 mouse %s\nat %s ok\n' "$2" "$3" > "$work/$1.txt"
  "$ZEN_SIM" --files "$files" "$work/$1.txt" > "$work/$1.jsonl"
}

run fuel -50000 13100
python3 - "$work/fuel.jsonl" <<'PY' || fail "fuel ending"
import json, sys
events = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
fuel = [e["text"] for e in events if e["event"] == "label" and e["name"] == "Label4"]
assert fuel[:4] == ["2", "1", "0", "-1"], fuel
assert not any(e["event"] == "label" and e["name"] == "Label1" for e in events), "a hit"
first = next(e for e in events if e["event"] == "message" and e["t"] > 10100)
assert (first["title"], first["text"]) == ("Zennovar", "Кончилось топливо!"), first
assert events[-1]["event"] == "end" and events[-1]["t"] == 13100, events[-1]
print(f"fuel: misses at {[e['t'] for e in events if e['event'] == 'label'][:4]}, "
      f"message at {first['t']} ms, end at {events[-1]['t']} ms")
PY

run lives 2100 12000
python3 - "$work/lives.jsonl" <<'PY' || fail "lives ending"
import json, sys
events = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
lives = [(e["t"], e["text"]) for e in events if e["event"] == "label" and e["name"] == "Label1"]
assert [text for _, text in lives[:3]] == ["2", "1", "0"], lives
hits = [e for e in events if e["event"] == "media" and e["channel"] == "MMControl3"
        and e["op"] == "play"]
assert len(hits) >= 3, "every hit plays the hit sound"
loss = next(e for e in events if e["event"] == "message" and e["t"] > 10100)
assert (loss["title"], loss["text"]) == ("Zennovar", "Кончились жизни, вам капец"), loss
assert loss["t"] == lives[2][0], "the message comes with the third hit"
assert events[-1]["event"] == "end" and events[-1]["t"] == 12000, events[-1]
print(f"lives: hits at {[t for t, _ in lives[:3]]} ms, end at {events[-1]['t']} ms")
PY
echo "2 passed, 0 failed"
