#!/bin/sh
# Reads every row of two large TIFF files through the viewer's row reader (rgb_open and
# rgb_get_scan, bench/read_rows.cpp linked to the viewer build of the raster library) and, in the
# same run, with "tifftopnm FILE > /dev/null", printing the median wall time and the peak memory of
# each: the 600 dpi E-size bilevel sheet of bench/tiff-to-rtl-e-size.sh (20400 x 26400, Group 4 in
# one strip; its bitmap alone is 68 MB) and a 9600 x 7200 RGB image (LZW, 207 MB of pixels).
# Not a test: building the files takes a while and some 300 MB in a temporary folder.
# Usage: bench/row-reader.sh RELEASE_BUILD_DIR [RUNS]   (RUNS default 5)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/common.sh"
bench_start 5 "$@"

build_read_rows "$here" "$build" "$work/read_rows"
cd "$work"

make_e_size_sheet sheet.tif
/usr/bin/convert -size 600x400 gradient:red-blue -fill lime -draw "circle 300,200 380,260" -depth 8 tile.ppm
pnmtile 9600 7200 tile.ppm | pamtotiff -lzw > rgb.tif 2>/dev/null
rm tile.ppm

for f in sheet.tif rgb.tif; do
    echo "$f: $(tiffinfo "$f" 2>/dev/null | sed -n 's/^ *Image Width: \([0-9]*\) Image Length: \([0-9]*\).*/\1 x \2/p'), $(stat -c %s "$f") bytes"
    YDNWRK=$work/ measure "  rgb_open/rgb_get_scan" "$runs" ./read_rows "$f"
    measure "  tifftopnm > /dev/null" "$runs" tifftopnm "$f"
done
