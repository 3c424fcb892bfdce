#!/bin/sh
# Makes sample.tif, the small drawing that scripts/demo converts: a bilevel sheet with a frame,
# a title block, a grid and a few shapes, drawn by ImageMagick and stored as a Group 4 TIFF at
# 150 dots per inch. Run from this folder; the result is committed.
set -eu
/usr/bin/convert -size 1200x800 xc:white -fill none -stroke black -strokewidth 3 \
  -draw "rectangle 20,20 1179,779" -draw "rectangle 780,620 1179,779" -draw "line 780,700 1179,700" \
  -strokewidth 1 -draw "line 20,400 1179,400" -draw "line 600,20 600,779" \
  -strokewidth 4 -draw "circle 300,220 420,220" -draw "circle 300,220 330,220" \
  -draw "polyline 700,100 1100,100 1100,350 900,520 700,350 700,100" \
  -draw "line 100,520 500,740" -draw "line 100,740 500,520" \
  -monochrome -density 150 -units PixelsPerInch -compress Group4 sample.tif
