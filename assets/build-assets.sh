#!/usr/bin/env bash
# Rebuilds every picture, the program icon, the music and the sound effects
# from the text sources in assets/src. The output is byte-identical on every
# run. Usage: assets/build-assets.sh [OUTPUT_ROOT]   (default: the repo root)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
src="$here/src"
root="${1:-$(dirname "$here")}"
python=/usr/bin/python3
magick=/usr/bin/convert   # ImageMagick itself, not a look-alike on PATH

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/assets/pictures" "$root/assets/icon" "$root/data"

# Pictures: SVG -> PNG at the game's pixel size -> flattened onto black.
render() {  # svg width height -> $work/<name>.png
  rsvg-convert -w "$2" -h "$3" "$1" -o "$work/$(basename "$1" .svg).png"
}
flat=(-background black -alpha remove -alpha off -strip -type TrueColor)
for spec in gg:150x150 bomb:60x167 fuel:50x77 asteroid:150x89 comet:105x300; do
  name="${spec%%:*}" size="${spec#*:}"
  render "$src/pictures/$name.svg" "${size%x*}" "${size#*x}"
  "$magick" "$work/$name.png" "${flat[@]}" "BMP3:$root/assets/pictures/$name.bmp"
done
render "$src/pictures/logo.svg" 540 383
"$magick" "$work/logo.png" "${flat[@]}" -colorspace sRGB -sampling-factor 2x2 \
  -interlace none -quality 92 "JPEG:$root/assets/pictures/logo.jpg"

# Icon: the SVG becomes the full-colour PNGs; the .ico holds the pixel-art grids' images and a
# full-colour one of each size Windows shows (16 to 256 px).
icon_png() {  # size output
  rsvg-convert -w "$1" -h "$1" "$src/icon/zennovar.svg" -o "$work/icon.png"
  "$magick" "$work/icon.png" -strip -define png:exclude-chunks=date,time,text,zTXt,tEXt \
    "PNG32:$2"
}
for size in 32 48 128 256; do
  icon_png "$size" "$root/assets/icon/zennovar-$size.png"
done
ico_sizes=()
for size in 16 24 32 48 64 256; do
  icon_png "$size" "$work/icon-$size.png"
  ico_sizes+=("$work/icon-$size.png")
done
"$python" "$src/icon/make_ico.py" "$src/icon/window-32.txt" "$src/icon/window-16.txt" \
  "$root/assets/icon/zennovar.ico" "${ico_sizes[@]}"

# Sounds.
"$python" "$src/music/zennovar.py" "$root/data/zennovar.dat"
"$python" "$src/sounds/effects.py" hit "$root/data/zennova1.dat"
"$python" "$src/sounds/effects.py" pickup "$root/data/zennova2.dat"
