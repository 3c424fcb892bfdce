#!/bin/sh
# The viewer's raster view on the 600 dpi E-size bilevel sheet of bench/tiff-to-rtl-e-size.sh
# (20400 x 26400, Group 4 in one strip): bench/raster_view.cpp opens it in a RasterViewer on the
# offscreen platform, waits for finished() and repaints 1280 x 1024 areas all over the sheet.
# In the same run hyperfine times the whole program against "tifftopnm sheet.tif > /dev/null"
# (medians). Targets: peak memory under 200 MB, finished() under 3 s and within 3 x tifftopnm,
# every repaint under 20 ms.
# Not a test: building the sheet takes a while and some 100 MB in a temporary folder.
# Usage: bench/raster-view-e-size.sh RELEASE_BUILD_DIR [RUNS]   (RUNS default 5; needs hyperfine)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/common.sh"
bench_start 5 "$@"
command -v hyperfine >/dev/null || { echo "hyperfine is needed (apt-get install hyperfine)"; exit 1; }
cmake --build "$build" --target raster_view_bench >/dev/null
cd "$work"
make_e_size_sheet sheet.tif "E-SIZE SHEET IN THE VIEWER"
export YDNWRK="$work/" QT_QPA_PLATFORM=offscreen

for i in 1 2 3; do "$build/viewer/raster_view_bench" sheet.tif 2>/dev/null; done
/usr/bin/time -f "peak resident memory of the whole program: %M KB" "$build/viewer/raster_view_bench" sheet.tif \
  2>&1 >/dev/null | grep peak
hyperfine --style none --warmup 1 --runs "$runs" --export-csv times.csv \
  "$build/viewer/raster_view_bench sheet.tif 2>/dev/null" "tifftopnm sheet.tif > /dev/null 2>&1" >/dev/null
awk -F, 'NR == 2 { v = $4 } NR == 3 { t = $4 }
         END { printf "hyperfine medians: raster view %.2f s, tifftopnm %.2f s, ratio %.2f\n", v, t, v / t }' times.csv
