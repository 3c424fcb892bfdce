#!/bin/sh
# Cell arrays of the CGM interpreter: BUILD_DIR/cgm/tests/cgm_cell_driver streams, with the tests'
# byte builder, the bilevel 20,400 x 26,400 sheet (600 dpi E size, squares of 50 cells) as one
# long-form CELL ARRAY of many partitions, with packed rows and with run-length rows, and an RGB
# 5,000 x 5,000 one; it scans each into a 2,040 x 2,640 device, with a counting callback table and
# with the reference raster renderer, and redraws the lower-left quarter. Printed, medians of the
# runs: CPU seconds of the scan and of the quarter redraw, the scan's CPU seconds per MB of file,
# the bytes the quarter redraw read against the file's size (rows run from the top down: about
# half), and the peak resident memory. The peer in the same run: netpbm scaling a PBM of the same
# sheet to the device size (pamscale -xysize 2040 2640). Last, run-length cell arrays that claim
# rows of 16,777,216 cells in 6 bytes a row (20 rows: 178 bytes; 5,000 rows: 30 KB), upright and
# skewed, drawn at 800 x 600 by the drawing program (cgm_draw_driver): median wall time and peak
# resident memory, which should follow the bytes and the window, not the claim.
# Usage: bench/cgm-cell-array.sh RELEASE_BUILD_DIR [RUNS]   (RUNS default 3)
set -eu
. "$(dirname "$0")/common.sh"
bench_start 3 "$@"
cmake --build "$build" --target cgm_cell_driver cgm_draw_driver cgm_font_dir >/dev/null
driver=$build/cgm/tests/cgm_cell_driver
cd "$work"

"$driver" sheet packed.cgm packed
"$driver" sheet runs.cgm runs
"$driver" rgb rgb.cgm
"$driver" pbm sheet.pbm

# Medians of the driver's figures over the runs: scan quarter read peak.
medians() { run_medians 4 "$driver" run "$1" "$2"; }

for table in count raster; do
  echo "== callback table: $table"
  printf '%-10s %10s %9s %10s %9s %13s %8s %9s\n' file MB scan-s s/MB quarter-s quarter-read share peak-KB
  for kind in packed runs rgb; do
    size=$(stat -c %s $kind.cgm)
    set -- $(medians $kind.cgm $table)
    awk -v n="$kind" -v size="$size" -v scan="$1" -v quarter="$2" -v read="$3" -v peak="$4" 'BEGIN {
      mb = size / 1048576
      printf "%-10s %10.1f %9.4f %10.4f %9.4f %13d %8.2f %9d\n", n, mb, scan, scan / mb, quarter, read, read / size, peak }'
  done
done

echo "== peer: pamscale -xysize 2040 2640 of the sheet as a PBM"
: > peer.txt
i=0
while [ "$i" -lt "$runs" ]; do
  /usr/bin/time -f "%U %S %M" -o time.log pamscale -xysize 2040 2640 sheet.pbm > /dev/null 2>&1
  awk '{ print $1 + $2, $3 }' time.log >> peer.txt
  i=$((i + 1))
done
set -- $(sort -g peer.txt | sed -n "$(((runs + 1) / 2))p")
size=$(stat -c %s sheet.pbm)
awk -v size="$size" -v cpu="$1" -v peak="$2" \
  'BEGIN { mb = size / 1048576; printf "sheet.pbm  %10.1f %9.4f %10.4f %9s %13s %8s %9d\n", mb, cpu, cpu / mb, "-", "-", "-", peak }'

echo "== claims: 16,777,216 cells a row, drawn at 800 x 600"
export YDNPRG=$build/fonts/ HOME=$work QT_QPA_PLATFORM=offscreen
for rows in 20 5000; do
  for shape in upright skewed; do
    "$driver" claim claim.cgm "$rows" "$shape"
    measure "$rows rows, $shape ($(stat -c %s claim.cgm) bytes)" "$runs" \
      "$build/viewer/tests/cgm_draw/cgm_draw_driver" claim.cgm 800 600 -o claim.png
  done
done
