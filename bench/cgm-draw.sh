#!/bin/sh
# CGM drawing with Qt (BUILD_DIR/viewer/tests/cgm_draw/cgm_draw_driver: CgmWrapper and the Qt
# callbacks into an offscreen image). Not a test; time a Release build.
# 1. A GNU plotutils drawing of 20,000 polylines of 10 points with a marker at each point
#    (graph -T meta, converted with plot -T cgm) drawn with scan into 1000 x 1000, against
#    plot -T pnm --bitmap-size 1000x1000 of the same metafile, in the same hyperfine run
#    (medians and their ratio); then scan and rescan timed inside one process (medians of 5).
# 2. The 600 dpi E-size sheet through the raster-to-CGM output (26,400 one-row cell arrays of
#    20,400 cells) drawn into 1000 x 800: wall time and peak resident memory.
# Usage: bench/cgm-draw.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
. "$(dirname "$0")/common.sh"
cmake --build "$build" --target cgm_draw_driver raster_to_cgm cgm_font_dir >/dev/null
driver=$build/viewer/tests/cgm_draw/cgm_draw_driver
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export YDNPRG=$build/fonts/ HOME=$work QT_QPA_PLATFORM=offscreen

awk 'BEGIN { srand(3); for (p = 0; p < 20000; p++) { for (i = 0; i < 10; i++) printf "%d %.3f\n", i, sin(p / 50.0) * 10 + rand(); print "" } }' > many.dat
graph -T meta -m 1 -S 2 0.5 -x 0 9 -y -12 12 many.dat > many.meta
plot -T cgm many.meta > many.cgm

echo "== plotutils drawing, 1000 x 1000"
hyperfine -N --warmup 1 --runs 5 --export-json draw.json \
  "$driver many.cgm 1000 1000" "plot -T pnm --bitmap-size 1000x1000 many.meta" >/dev/null
python3 - draw.json <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
ours, peer = r[0]["median"], r[1]["median"]
print(f"scan (CgmWrapper):           median {ours:.3f} s")
print(f"plot -T pnm (peer):          median {peer:.3f} s")
print(f"ratio scan / plot:           {ours / peer:.2f}")
PY
: > inproc.txt
for i in 1 2 3 4 5; do "$driver" many.cgm 1000 1000 rescan >> inproc.txt; done
for column in 1 2; do cut -d' ' -f$column inproc.txt | sort -g | sed -n 3p; done | paste -s -d' ' |
  awk '{ printf "in one process: scan median %.3f s, rescan median %.3f s (rescan / scan %.2f)\n", $1, $2, $2 / $1 }'

echo "== E-size sheet through the raster-to-CGM output, 1000 x 800"
make_e_size_sheet sheet.tif "E-SIZE SHEET, CELL ARRAYS DRAWN"
"$build/cgm/tests/raster_to_cgm" sheet.tif sheet.cgm
echo "sheet.cgm: $(stat -c %s sheet.cgm) bytes"
measure "scan of the sheet" 3 "$driver" sheet.cgm 1000 800
