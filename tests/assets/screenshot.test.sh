#!/usr/bin/env bash
# Tier: assets
# The committed screenshot of play (README, AppStream metainfo) is what the simulator makes
# from the script in assets/screenshot, byte for byte, and shows play: the counters, stars and
# the ship with the falling objects, and no message box.
set -euo pipefail
: "${ZEN_SIM:?the simulator}" "${ZEN_SOURCE_DIR:?the repository}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
committed=$ZEN_SOURCE_DIR/assets/screenshot/play.png
bash "$ZEN_SOURCE_DIR/assets/screenshot/make-screenshot.sh" "$ZEN_SIM" "$work/play.png"
cmp -s "$committed" "$work/play.png" ||
  { echo "FAIL: assets/screenshot/play.png differs from a fresh one (run make-screenshot.sh)"; exit 1; }
[[ $(identify -format '%wx%h' "$committed") == 1280x720 ]] || { echo "FAIL: not 1280x720"; exit 1; }
# A message box would bring its grey face (#C0C0C0) in a solid block; play has only the grey
# of the counters' text at the top.
grey=$(convert "$committed" -crop 1280x680+0+40 +repage -fill black +opaque '#C0C0C0' \
  -fill white -opaque '#C0C0C0' -format '%[fx:round(mean*w*h)]' info:)
(( grey < 50 )) || { echo "FAIL: $grey pixels of a message box's grey below the counters"; exit 1; }
echo "1 passed, 0 failed"
