#!/bin/sh
# Converts the 600 dpi E-size bilevel sheet (20400 x 26400, Group 4) and a 5000 x 5000 RGB
# image to the "cgm" output through a pass of the raster library's viewer build
# (BUILD_DIR/cgm/tests/raster_to_cgm), scans each result with the interpreter into a 2040 x 2640
# device with a counting callback table (BUILD_DIR/cgm/tests/cgm_scan_driver) and, in the same
# run, decodes and scales the same images with "tifftopnm | pamscale" to that device size,
# printing the median CPU time, the peak memory and the file sizes of each. Not a test: the sheet
# takes a while and some 100 MB of disk in a temporary folder. Time a Release build.
#
# What to expect: the output streams row by row, so its memory stays at a row's cells (a few
# hundred kilobytes) whatever the number of scans, and its time grows with the pixels; the scan
# reads the cell arrays row by row, so its memory stays near the device's and a row's size.
# Usage: bench/raster-to-cgm.sh BUILD_DIR [RUNS]
set -eu
. "$(dirname "$0")/common.sh"
bench_start 3 "$@"
cmake --build "$build" --target raster_to_cgm cgm_scan_driver >/dev/null
cd "$work"

make_e_size_sheet sheet.tif "E-SIZE SHEET, GROUP 4 TO CGM"
# A photograph-like RGB image: smooth gradients with a busy band, 5000 x 5000, LZW.
/usr/bin/convert -size 500x500 gradient:red-blue -fill lime -draw "circle 250,250 400,250" \
  \( -size 500x40 xc:gray50 -seed 5 +noise Random \) -geometry +0+230 -composite -depth 8 tile.ppm
pnmtile 5000 5000 tile.ppm | pamtotiff -lzw > rgb.tif 2>/dev/null

# Runs a command `runs` times; prints the median CPU seconds (user + system) and the largest
# peak resident memory.
measure() {
  label=$1
  shift
  : > times.txt
  i=0
  while [ "$i" -lt "$runs" ]; do
    /usr/bin/time -f "%U %S %M" -o time.log "$@" > /dev/null 2>&1 || { cat time.log; exit 1; }
    tail -n 1 time.log >> times.txt
    i=$((i + 1))
  done
  awk '{ print $1 + $2, $3 }' times.txt | sort -n | awk -v label="$label" -v n="$runs" '
    { t[NR] = $1; if ($2 > peak) peak = $2 }
    END { printf "%-44s median %6.2f s CPU of %d, peak %8.1f MB\n", label, t[int((NR + 1) / 2)], n, peak / 1024 }'
}

# The scan of a metafile `runs` times by the driver, whose last line holds the scan's CPU seconds
# first and the peak resident kilobytes last (its redraws come after the scan and are not timed
# here); prints the median scan time and the largest peak.
measure_scan() {
  label=$1
  : > scans.txt
  i=0
  while [ "$i" -lt "$runs" ]; do
    "$build/cgm/tests/cgm_scan_driver" run "$2" count 2040 2640 | tail -n 1 >> scans.txt
    i=$((i + 1))
  done
  awk '{ print $1, $7 }' scans.txt | sort -n | awk -v label="$label" -v n="$runs" '
    { t[NR] = $1; if ($2 > peak) peak = $2 }
    END { printf "%-44s median %6.2f s CPU of %d, peak %8.1f MB\n", label, t[int((NR + 1) / 2)], n, peak / 1024 }'
}

for image in sheet rgb; do
  measure "$image: raster_to_cgm (viewer pass)" "$build/cgm/tests/raster_to_cgm" "$image.tif" "$image.cgm"
  measure_scan "$image: scan of the CGM into 2040 x 2640" "$image.cgm"
  measure "$image: tifftopnm | pamscale -xysize 2040 2640" \
    sh -c "tifftopnm $image.tif 2>/dev/null | pamscale -xysize 2040 2640 > $image.pnm"
done
ls -l sheet.tif sheet.cgm rgb.tif rgb.cgm | awk '{ printf "%12d bytes  %s\n", $5, $9 }'
