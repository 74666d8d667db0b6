#!/usr/bin/env bash
# Makes the screenshot of play (1280x720, the 16:9 size software centres show) with the
# simulator, from the script beside this file; the same simulator always gives the same bytes.
# Usage: assets/screenshot/make-screenshot.sh ZENNOVAR_SIM [OUTPUT]
#        (default output: assets/screenshot/play.png)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
sim=${1:?usage: make-screenshot.sh ZENNOVAR_SIM [OUTPUT]}
out=${2:-$here/play.png}
"$sim" --screen 1280x720 --until 10500 --files zennovar.dat,zennova1.dat,zennova2.dat \
  --shot "10500=$out" "$here/play.txt" >/dev/null
