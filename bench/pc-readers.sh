#!/bin/sh
# Reads every row of a 9600 x 7200 drawing-like colour sheet (207 MB of RGB) through the viewer's
# row reader (bench/read_rows.cpp linked to the viewer build of the raster library) from a GIF
# (plain and interlaced), a 24-bit BMP, an RGB Targa and a 24-bit PCX file, and, in the same
# run, with the matching netpbm decoder to /dev/null, printing the median wall time and the peak
# memory of each. Not a test: building the files takes a while and some 900 MB in a temporary
# folder.
# Usage: bench/pc-readers.sh RELEASE_BUILD_DIR [RUNS]   (RUNS default 3)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/common.sh"
bench_start 3 "$@"

build_read_rows "$here" "$build" "$work/read_rows"
cd "$work"

# A drawing of a few flat colours (no antialiasing, so that a GIF holds it), tiled over the sheet.
/usr/bin/convert -size 600x400 xc:white +antialias -fill none -stroke black -strokewidth 2 \
  -draw "rectangle 10,10 590,390" -draw "line 10,200 590,200" -stroke blue -draw "circle 300,200 380,260" \
  -stroke red -draw "line 10,10 590,390" -fill green -stroke none -draw "rectangle 420,300 580,380" \
  -depth 8 tile.ppm
pnmtile 9600 7200 tile.ppm > sheet.ppm
rm tile.ppm
pamtogif sheet.ppm > sheet.gif 2>/dev/null
pamtogif -interlace sheet.ppm > interlaced.gif 2>/dev/null
ppmtobmp -bpp=24 sheet.ppm > sheet.bmp 2>/dev/null
pamtotga -rgb sheet.ppm > sheet.tga 2>/dev/null
ppmtopcx -24bit sheet.ppm > sheet.pcx 2>/dev/null
rm sheet.ppm

for pair in sheet.gif:giftopnm interlaced.gif:giftopnm sheet.bmp:bmptopnm sheet.tga:tgatoppm sheet.pcx:pcxtoppm; do
    f=${pair%%:*}
    decoder=${pair#*:}
    echo "$f: $(stat -c %s "$f") bytes"
    YDNWRK=$work/ measure "  rgb_open/rgb_get_scan" "$runs" ./read_rows "$f"
    measure "  $decoder > /dev/null" "$runs" "$decoder" "$f"
done
