#!/bin/sh
# Scan and redraw of the CGM interpreter: each metafile is scanned, redrawn whole and redrawn in
# its lower-left quarter by BUILD_DIR/cgm/tests/cgm_scan_driver, with a counting callback table
# and with the reference raster renderer at 2000 x 2000, five runs each; printed: medians of the
# CPU seconds of the three and of the peak resident memory, the ratio of each size to the one
# before (a doubling should cost 2.0), the primitives a quarter-window redraw decodes against
# those whose box meets the window, and a peer in the same run: plotutils drawing the same
# drawing from its own metafile (plot -T pnm, 2000 x 2000).
# The metafiles, in a temporary folder: 1,000,000 polyline points from GNU plotutils (graph -T cgm
# --max-line-length 50000: 20 polylines, each in many partitions), and 100,000 POLYLINEs of 10
# points from the tests' byte builder with one line colour and with 100,000 direct colours; each
# also at twice and four times the size.
# Usage: bench/cgm-scan.sh RELEASE_BUILD_DIR
set -eu
build=$(cd "${1:?usage: $0 RELEASE_BUILD_DIR}" && pwd)
. "$(dirname "$0")/common.sh"
runs=5
cmake --build "$build" --target cgm_scan_driver >/dev/null
driver=$build/cgm/tests/cgm_scan_driver
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

for n in 1 2 4; do
  points=$((n * 1000000))
  awk -v n="$points" 'BEGIN { for (i = 0; i < n; i++) print i, sin(i / 1000) + (i % 7) / 100 }' > wave
  graph -T cgm --max-line-length 50000 wave > points-$n.cgm
  graph -T meta --max-line-length 50000 wave > points-$n.meta
  "$driver" lines lines-$n.cgm $((n * 100000)) one
  "$driver" lines colours-$n.cgm $((n * 100000)) distinct
done

# Medians of the driver's figures over the runs: scan full quarter primitives decoded meeting peak.
# The figures are the last line; the interpreter reports what it does not handle before it.
medians() { run_medians 7 "$driver" run "$1" "$2"; }
peer() {
  : > peer.txt
  i=0
  while [ "$i" -lt "$runs" ]; do
    /usr/bin/time -f "%U %S %M" -o time.log plot -T pnm --bitmap-size 2000x2000 "$1" > /dev/null
    awk '{ print $1 + $2, $3 }' time.log >> peer.txt
    i=$((i + 1))
  done
  sort -g peer.txt | sed -n "$(((runs + 1) / 2))p"
}

for table in count raster; do
  echo "== callback table: $table"
  printf '%-14s %9s %9s %9s %6s %9s %9s %9s %10s\n' file scan-s full-s quarter-s ratio primitives decoded meeting peak-KB
  for kind in points lines colours; do
    previous=
    for n in 1 2 4; do
      set -- $(medians $kind-$n.cgm $table)
      ratio=-
      [ -n "$previous" ] && ratio=$(awk -v a="$1" -v b="$previous" 'BEGIN { printf "%.2f", a / b }')
      printf '%-14s %9.4f %9.4f %9.4f %6s %9d %9d %9d %10d\n' $kind-$n "$1" "$2" "$3" "$ratio" "$4" "$5" "$6" "$7"
      eval "peak_${kind}_$n=$7"
      previous=$1
    done
    # Memory per primitive above the fixed base: the growth from one size to four times it.
    primitives1=$(medians $kind-1.cgm count | cut -d' ' -f4)
    eval "p1=\$peak_${kind}_1 p4=\$peak_${kind}_4"
    awk -v a="$p1" -v b="$p4" -v n="$primitives1" -v kind="$kind" \
      'BEGIN { printf "%-14s peak growth per primitive: %.1f bytes\n", kind, (b - a) * 1024 / (3 * n) }'
  done
done
echo "== peer: plot -T pnm, 2000 x 2000, from plotutils' own metafile"
previous=
for n in 1 2 4; do
  set -- $(peer points-$n.meta)
  ratio=-
  [ -n "$previous" ] && ratio=$(awk -v a="$1" -v b="$previous" 'BEGIN { printf "%.2f", a / b }')
  printf 'points-%-7s %9.4f s CPU  ratio %s  peak %d KB\n' "$n" "$1" "$ratio" "$2"
  previous=$1
done
