#!/bin/sh
# Makes the small fixture files of the raster tests with third-party encoders
# (ImageMagick, netpbm, libtiff tools, libjpeg-turbo). Run from this folder; the results are
# committed so the tests do not need the tools.
set -eu
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# --- identification: one small image per format that a tool writes ---
/usr/bin/convert -size 8x4 gradient:red-blue "$tmp/id.ppm"
/usr/bin/convert -size 8x4 pattern:checkerboard -monochrome "$tmp/id.pbm"
/usr/bin/convert "$tmp/id.ppm" -compress none id.tif
tiffcp -B id.tif id-be.tif
cjpeg -quality 80 "$tmp/id.ppm" > id.jpg
ppmtogif "$tmp/id.ppm" > id.gif 2>/dev/null
pnmtoxwd "$tmp/id.ppm" > id.xwd 2>/dev/null
pnmtorast "$tmp/id.ppm" > id.ras 2>/dev/null
pnmtosgi "$tmp/id.ppm" > id.sgi
ppmtobmp "$tmp/id.ppm" > id.bmp 2>/dev/null
ppmtopcx "$tmp/id.ppm" > id.pcx 2>/dev/null
ppmtotga "$tmp/id.ppm" > id.tga 2>/dev/null
/usr/bin/convert "$tmp/id.pbm" cals:id.cal

