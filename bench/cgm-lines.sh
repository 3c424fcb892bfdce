#!/bin/sh
# Wide and dashed polylines through the CGM drawing (BUILD_DIR/viewer/tests/cgm_draw/cgm_draw_driver,
# a Release build). Not a test. GNU plotutils' graph draws N separate four-point polylines in its
# cycle of line modes (solid, dotted, dot-dashed, short and long dashes) as its own metafile
# (graph -T cgm); at 2000 x 2000 the CGM line width rounds to two pixels, at 1280 x 1024 to one.
# 1. The 100,000-polyline file drawn by the driver at 2000 x 2000 against graph -T png
#    --bitmap-size 2000x2000 of the same data, whole processes, five runs of each taking turns
#    (medians and their ratio).
# 2. The drawing alone (the driver's scan, timed inside the process; medians of RUNS) for 25,000,
#    100,000 and 200,000 polylines at 1280 x 1024, 1500 x 1500 and 2000 x 2000, in microseconds a
#    polyline, and the largest over the smallest of those.
# Usage: bench/cgm-lines.sh BUILD_DIR [RUNS]
set -eu
. "$(dirname "$0")/common.sh"
bench_start 3 "$@"
cmake --build "$build" --target cgm_draw_driver cgm_font_dir >/dev/null
driver=$build/viewer/tests/cgm_draw/cgm_draw_driver
cd "$work"
export YDNPRG=$build/fonts/ HOME=$work QT_QPA_PLATFORM=offscreen

for n in 25000 100000 200000; do
  awk -v n="$n" 'BEGIN { srand(3); for (p = 0; p < n; p++) { for (i = 0; i < 4; i++) printf "%d %.3f\n", i, sin(p / 50.0) * 10 + rand(); print "" } }' > lines-$n.dat
  graph -T cgm lines-$n.dat > lines-$n.cgm
done

echo "== 100,000 polylines, 2000 x 2000: the driver against graph -T png (medians of 5, alternating)"
: > ours.txt
: > peer.txt
for i in 1 2 3 4 5; do
  /usr/bin/time -f %e -a -o ours.txt "$driver" lines-100000.cgm 2000 2000 >/dev/null 2>&1
  /usr/bin/time -f %e -a -o peer.txt graph -T png --bitmap-size 2000x2000 lines-100000.dat >/dev/null
done
ours=$(sort -g ours.txt | sed -n 3p)
peer=$(sort -g peer.txt | sed -n 3p)
echo "$ours $peer" | awk '{ printf "cgm_draw_driver: median %.2f s\ngraph -T png:    median %.2f s\nratio:           %.2f\n", $1, $2, $1 / $2 }'

echo "== the drawing alone, microseconds a polyline (medians of $runs)"
: > grid.txt
for size in "1280 1024" "1500 1500" "2000 2000"; do
  for n in 25000 100000 200000; do
    # shellcheck disable=SC2086
    scan=$(run_medians 1 "$driver" lines-$n.cgm $size rescan 2>/dev/null)
    echo "$size $n $scan" | awk '{ printf "%4d x %4d, %6d polylines: scan %.3f s, %.2f us a polyline\n", $1, $2, $3, $4, $4 / $3 * 1e6 }'
    echo "$scan $n" | awk '{ print $1 / $2 * 1e6 }' >> grid.txt
  done
done
sort -g grid.txt | awk 'NR == 1 { low = $1 } { high = $1 } END { printf "largest / smallest: %.2f\n", high / low }'
