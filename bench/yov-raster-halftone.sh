#!/bin/sh
# Converts a 9600 x 7200 drawing-like grey TIFF and its RGB twin to compressed separation raster
# files ("yov_raster", configuration word 11 = 2) through the viewer-build runner with each
# dither mode (default ordered dither, poster, error diffusion, screen), and, in the same run,
# dithers the grey sheet with "tifftopnm SHEET | pamditherbw -floyd > /dev/null"; prints the
# median wall time and the peak memory of each.
# Not a test: building the files takes a while and some 300 MB in a temporary folder.
# Usage: bench/yov-raster-halftone.sh RELEASE_BUILD_DIR [RUNS]   (RUNS default 5)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/common.sh"
bench_start 5 "$@"

cmake --build "$build" --target raster_viewer_run >/dev/null
runner=$build/raster/tests/raster_viewer_run
cd "$work"

# A drawing-like tile: white paper, black lines and text, grey shading and a grey ramp.
pbmtext -builtin fixed "SECTION A-A, SCALE 1:50" > caption.pbm
/usr/bin/convert -size 600x400 xc:white \
  -fill 'gray(200)' -draw "rectangle 40,40 300,200" -fill 'gray(120)' -draw "circle 450,120 520,170" \
  -fill none -stroke black -strokewidth 3 -draw "rectangle 20,20 580,380" -draw "line 20,220 580,220" \
  -stroke 'gray(60)' -strokewidth 1 -draw "line 40,260 560,360" \
  \( -size 60x520 gradient:white-black -rotate -90 \) -geometry +40+300 -composite \
  caption.pbm -geometry +320+240 -composite -depth 8 tile.ppm
ppmtopgm tile.ppm > tile.pgm
pnmtile 9600 7200 tile.pgm | pamtotiff -lzw > grey.tif 2>/dev/null
# The RGB twin: the same drawing tinted, each channel of the grey scaled differently.
/usr/bin/convert tile.ppm -fill '#3060c0' -tint 60 tile-rgb.ppm
pnmtile 9600 7200 tile-rgb.ppm | pamtotiff -lzw > rgb.tif 2>/dev/null
rm caption.pbm tile.ppm tile.pgm tile-rgb.ppm

# A plotter of 300 dpi that takes compressed plane files.
python3 - PLOTTER.cfg <<'PY'
import struct, sys
b = bytearray(2816)
struct.pack_into('>12i', b, 0, 0, 2, 300, 1331, 180000, 0, 0, 0, 0, 0, 21, 2)
open(sys.argv[1], 'wb').write(b)
PY
cp "$here/raster/writers/yovr/yrast.font" .

export YDNPRG=$work/ YDNWRK=$work/
for f in grey.tif rgb.tif; do
    echo "$f: $(tiffinfo "$f" 2>/dev/null | sed -n 's/^ *Image Width: \([0-9]*\) Image Length: \([0-9]*\).*/\1 x \2/p'), $(stat -c %s "$f") bytes"
    for mode in default poster fs screen; do
        printf 'metafile = %s\noutput_format = yov_raster\ndither_mode = %s\n' "$work/$f" "$mode" > request.par
        measure "  raster_viewer_run, dither_mode $mode" "$runs" "$runner" request.par
    done
    echo "  planes of the last run: $(ls -l request.rs? | awk '{ s = s " " $NF " " $5 } END { print s }')"
done
measure "tifftopnm grey.tif | pamditherbw -floyd > /dev/null" "$runs" sh -c 'tifftopnm grey.tif | pamditherbw -floyd'
