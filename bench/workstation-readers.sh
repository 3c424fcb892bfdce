#!/bin/sh
# Reads every row of a 9600 x 7200 drawing-like sheet (a small colour drawing tiled, 207 MB of
# RGB) in the workstation formats of the viewer build, and times each reader against its netpbm
# peer in the same run, printing the median wall time and the peak memory of each: Sun raster
# by pnmtorast against rasttopnm, XWD by pnmtoxwd -directcolor against xwdtopnm, SGI by pnmtosgi
# (verbatim and run-length) against sgitopnm, all through the row reader (bench/read_rows.cpp,
# rgb_open and rgb_get_scan); headerless RGB lines and pixels through their reader alone
# (bench/read_scans.cpp, which gives it the "scan_length") against rawtoppm.
# Not a test: building the files takes a while and some 1.2 GB in a temporary folder.
# Usage: bench/workstation-readers.sh RELEASE_BUILD_DIR [RUNS]   (RUNS default 3)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/common.sh"
bench_start 3 "$@"

for program in read_rows read_scans; do
  build_read_rows "$here" "$build" "$work/$program" "$program"
done
cd "$work"

# A drawing: a frame, lines, a circle and a caption in a few colours, without anti-aliasing.
/usr/bin/convert -size 600x400 xc:white +antialias -fill none -strokewidth 2 \
  -stroke '#c03030' -draw "rectangle 20,20 580,380" -stroke '#3050c0' -draw "line 20,20 580,380" \
  -draw "line 20,380 580,20" -stroke '#30a040' -draw "circle 300,200 380,260" -depth 8 shapes.ppm
pbmtext -builtin fixed "WORKSTATION READERS" | ppmtoppm | pamcomp -xoff=40 -yoff=40 - shapes.ppm > tile.ppm
pnmtile 9600 7200 tile.ppm > sheet.ppm
rm shapes.ppm tile.ppm
pnmtorast sheet.ppm > sheet.ras 2>/dev/null
pnmtoxwd -directcolor sheet.ppm > sheet.xwd 2>/dev/null
pnmtosgi -verbatim sheet.ppm > verbatim.sgi
pnmtosgi -rle sheet.ppm > rle.sgi
tail -c 207360000 sheet.ppm > sheet.pix
python3 - sheet.pix sheet.rgb <<'PY'
import sys
width = 9600 * 3
with open(sys.argv[1], 'rb') as pixels, open(sys.argv[2], 'wb') as lines:
    while row := pixels.read(width):
        lines.write(row[0::3] + row[1::3] + row[2::3])
PY
rm sheet.ppm

for f in sheet.ras sheet.xwd verbatim.sgi rle.sgi sheet.rgb sheet.pix; do
    echo "$f: $(stat -c %s "$f") bytes"
    case $f in
        *.ras) measure "  rgb_open/rgb_get_scan" "$runs" ./read_rows "$f"
               measure "  rasttopnm > /dev/null" "$runs" rasttopnm "$f" ;;
        *.xwd) measure "  rgb_open/rgb_get_scan" "$runs" ./read_rows "$f"
               measure "  xwdtopnm > /dev/null" "$runs" xwdtopnm "$f" ;;
        *.sgi) measure "  rgb_open/rgb_get_scan" "$runs" ./read_rows "$f"
               measure "  sgitopnm > /dev/null" "$runs" sgitopnm "$f" ;;
        *.rgb) measure "  scan_rgb reader" "$runs" ./read_scans scan_rgb "$f" 9600
               measure "  rawtoppm -interrow > /dev/null" "$runs" rawtoppm -interrow 9600 7200 "$f" ;;
        *.pix) measure "  pixel_rgb reader" "$runs" ./read_scans pixel_rgb "$f" 9600
               measure "  rawtoppm > /dev/null" "$runs" rawtoppm 9600 7200 "$f" ;;
    esac
done
