#!/usr/bin/env bash
# Tier: sim
# The simulator's numbers at their bounds: a time or length beyond a day is refused with status 2
# and a message that names it, before anything runs; an absurd pointer position is stored as it
# is and drawn without undefined behaviour (the sanitizer build would stop the program).
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# refused WHAT ARGS...: status 2, nothing on stdout, WHAT on stderr.
refused() {
  local what=$1 status=0
  shift
  "$ZEN_SIM" "$@" >"$work/out" 2>"$work/err" || status=$?
  ((status == 2)) || fail "$* gave status $status: $(cat "$work/err")"
  [[ ! -s $work/out ]] || fail "$* wrote output"
  grep -qF -- "$what" "$work/err" || fail "$* said: $(cat "$work/err")"
}
refused "bad --media-ms length" --files zennovar.dat --media-ms zennovar.dat=9223372036854775807
refused "bad --media-ms length" --media-ms zennovar.dat=86400001
refused "bad --until" --until 86400001
refused "bad --shot time" --shot 99999999999999999999=x.png
printf 'at 10100 ok\nat 86400001 key 27\n' >"$work/late.txt"
refused "script line 2: the time must be a whole number of milliseconds up to a day" "$work/late.txt"

# The longest play a day allows still ends, at the bound.
printf 'at 10100 ok\nat 10150 mouse 3.0e38\n' >"$work/far.txt"
"$ZEN_SIM" --files zennovar.dat --media-ms zennovar.dat=86400000 --until 11000 \
  --shot 10900="$work/far.png" "$work/far.txt" >"$work/far.jsonl" 2>"$work/err" ||
  fail "the far pointer: $(cat "$work/err")"
[[ -s $work/far.png ]] || fail "no picture of the far pointer"
python3 - "$work/far.jsonl" <<'PY' || fail "the far pointer's position"
import json, sys
moves = [e for e in map(json.loads, open(sys.argv[1], encoding="utf-8"))
         if e["event"] == "move" and e["name"] == "gg" and e["t"] == 10150]
assert moves and float(moves[-1]["left"]) > 2.9e38, moves
print(f"gg.Left stored as {moves[-1]['left']}")
PY
