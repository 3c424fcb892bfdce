#!/bin/sh
# Makes the viewer's test fixtures with netpbm, ImageMagick and libtiff, and each one's
# expected pixels with tifftopnm. Run from this folder; the results are committed.
set -eu
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# 100 x 10 bilevel, Group 4: a diagonal and a box; rows of 13 bytes.
/usr/bin/convert -size 100x10 xc:white -fill black -draw "line 0,0 99,9" -draw "rectangle 40,2 55,6" \
  -monochrome "$tmp/bilevel.pbm"
pamtotiff -g4 "$tmp/bilevel.pbm" > bilevel-100x10.tif 2>/dev/null

# Three rows and a thousand rows of grey, for the progress reports.
pgmramp -lr 8 3 | pamtotiff > rows-3.tif 2>/dev/null
pgmramp -tb 2 1000 | pamtotiff > rows-1000.tif 2>/dev/null
# 48 x 32 colour, yellow to blue, with one magenta pixel at (5, 7): a colour found nowhere
# else in the image or around it on the screen, by which the smoke test finds the image.
/usr/bin/convert -size 48x32 gradient:yellow-blue -fill "#ff00ff" -draw "point 5,7" -depth 8 "$tmp/marker.ppm"
pamtotiff -truecolor -lzw "$tmp/marker.ppm" > marker.tif 2>/dev/null

for f in bilevel-100x10 rows-3 marker; do tifftopnm "$f.tif" > "$f.pnm" 2>/dev/null; done
