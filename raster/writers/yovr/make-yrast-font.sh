#!/bin/sh
# Makes yrast.font, the label font of the separation raster writer: 63 glyphs of 32 rows of
# 32 bits (most significant bit the leftmost pixel), glyph g for the character 0x21 + g.
# Each glyph is DejaVu Sans Mono Bold (Debian's fonts-dejavu-core) rendered at 30 points by
# ImageMagick into a 32 x 32 cell on a common baseline and thresholded to black and white;
# glyph 1 (the character 0x22) is blank: it stands for every character without a glyph of its
# own, the label's blanks among them.
set -eu
cd "$(dirname "$0")"
face=/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
: > "$tmp/font"
g=0
while [ $g -lt 63 ]; do
  if [ $g -eq 1 ]; then
    head -c 128 /dev/zero >> "$tmp/font"
  else
    char=$(printf "\\$(printf %03o $((0x21 + g)))")
    # A leading backslash or at sign would be read by -annotate as an escape or a file name.
    case "$char" in '\' | '@') char="\\$char" ;; esac
    /usr/bin/convert -size 32x32 xc:white -font "$face" -pointsize 30 -fill black -annotate +7+25 "$char" \
      -threshold 50% pbm:"$tmp/glyph.pbm"
    # A raw 32 x 32 bitmap ends with its 128 bytes of rows.
    tail -c 128 "$tmp/glyph.pbm" >> "$tmp/font"
  fi
  g=$((g + 1))
done
[ "$(wc -c < "$tmp/font")" -eq 8064 ]
mv "$tmp/font" yrast.font
