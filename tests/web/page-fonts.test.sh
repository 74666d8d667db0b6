#!/usr/bin/env bash
# Tier: web
# The page's fonts, Liberation Sans cut by packaging/web/subset-fonts.py, against the whole font
# (tests/web/page-fonts.py says what is checked). Skipped, with the reason, without Debian's
# fonttools or the font.
set -euo pipefail
root="${ZEN_SOURCE_DIR:?the repository}"
fonts=/usr/share/fonts/truetype/liberation2
/usr/bin/python3 -c 'import fontTools' 2>/dev/null ||
  { echo "SKIP: no fontTools for /usr/bin/python3 (fonttools, deps/packages-web.txt)"; exit 77; }
[ -f "$fonts/LiberationSans-Regular.ttf" ] ||
  { echo "SKIP: no Liberation Sans in $fonts (fonts-liberation2)"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$root/packaging/web/subset-fonts.py" "$root" "$fonts" "$work"
"$root/tests/web/page-fonts.py" "$root" "$fonts" "$work"
