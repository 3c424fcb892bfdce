#!/bin/sh
# Makes the TIFF fixtures of the raster-to-CGM tests with ImageMagick, and the pixels that
# netpbm's tifftopnm decodes from each (the expected cells). Run from this folder; the results
# are committed so the tests need neither tool.
set -eu
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
C=/usr/bin/convert

# Drawings with rows of every kind: blank (one run), a few shapes (runs), and a band of noise or
# single-pixel checks whose rows are cheaper packed.
$C -size 203x31 xc:white -fill black -draw "rectangle 3,2 60,8" -draw "line 0,30 202,0" \
   -draw "circle 150,15 160,15" -fill pattern:gray50 -draw "rectangle 0,20 120,23" "$tmp/bw.pbm"
$C "$tmp/bw.pbm" -define quantum:polarity=min-is-white -compress group4 bw-white.tif
$C "$tmp/bw.pbm" -define quantum:polarity=min-is-black -compress none bw-black.tif

$C -size 83x25 gradient:black-white -fill '#606060' -draw "rectangle 10,3 40,9" \
   \( -size 83x4 xc:gray50 -seed 7 +noise Random -colorspace gray \) -geometry +0+14 -composite \
   -depth 8 "$tmp/grey.pgm"
$C "$tmp/grey.pgm" -compress lzw grey.tif

$C -size 71x23 gradient:red-blue -fill lime -draw "circle 30,11 36,11" \
   \( -size 71x3 xc:gray50 -seed 3 +noise Random \) -geometry +0+17 -composite -depth 8 "$tmp/rgb.ppm"
$C "$tmp/rgb.ppm" -compress lzw rgb.tif
$C "$tmp/rgb.ppm" -interlace plane -compress none rgb-separate.tif
$C "$tmp/rgb.ppm" -colors 12 -type Palette -compress lzw palette.tif

for f in bw-white bw-black grey rgb rgb-separate palette; do
  tifftopnm "$f.tif" > "$f.pnm" 2>/dev/null
done
