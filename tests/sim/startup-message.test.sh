#!/usr/bin/env bash
# Tier: sim
# The simulator's pictures of a start without the music: while Load's box is up the picture is
# the box alone on black, and after OK the intro fills the screen around where it stood.
set -euo pipefail
: "${ZEN_SIM:?the simulator}"
command -v convert >/dev/null || { echo "SKIP: missing convert (see deps/packages-test.txt)"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'at 300 ok\n' >"$work/script.txt"
"$ZEN_SIM" --files zennova1.dat,zennova2.dat --until 500 --shot "100=$work/loading.png" \
  --shot "400=$work/intro.png" "$work/script.txt" >"$work/trace.jsonl"
grep -q '"title":"Error"' "$work/trace.jsonl" || fail "no Error box at the start"

# The block of what is not black: WIDTH HEIGHT LEFT TOP.
drawn() { local t; t=$(convert "$1" -trim -format '%w %h %X %Y' info:); echo "${t//+/}"; }
read -r w h x y <<<"$(drawn "$work/loading.png")"
((w > 150 && w < 700 && h > 60 && h < 300)) || fail "while loading: ${w}x${h} at $x,$y is drawn"
((x + w / 2 > 502 && x + w / 2 < 522 && y + h / 2 > 374 && y + h / 2 < 394)) ||
  fail "while loading, the box is not at the centre: ${w}x${h} at $x,$y"
read -r w h x y <<<"$(drawn "$work/intro.png")"
((w > 900 && h > 700)) || fail "after OK only ${w}x${h} at $x,$y is drawn"
echo "PASS"
