#!/bin/sh
# Reads the 600 dpi E-size bilevel sheet of bench/tiff-to-rtl-e-size.sh (20400 x 26400) wrapped as
# an Intergraph type 24 file (a header written here, then the sheet's Group 4 strip least
# significant bit first, cut out of a libtiff file as raster/tests/data/make-fixtures.sh cuts its
# strips) row by row through the viewer's row reader (bench/read_rows.cpp linked to the viewer
# build of the raster library) and, in the same run, the sheet's TIFF with
# "tifftopnm FILE > /dev/null", printing the median wall time and the peak memory of each.
# Not a test: building the sheet takes a while and some 100 MB in a temporary folder.
# Usage: bench/intergraph-g4.sh RELEASE_BUILD_DIR [RUNS]   (RUNS default 5)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/common.sh"
bench_start 5 "$@"

build_read_rows "$here" "$build" "$work/read_rows"
cd "$work"

make_e_size_sheet sheet.tif
tiffcp -c g4 -f lsb2msb -r 100000 sheet.tif sheet-lsb.tif
set -- $(tiffinfo -s sheet-lsb.tif | sed -n 's/^ *0: \[ *\([0-9]*\), *\([0-9]*\)\]$/\1 \2/p')
# The header: 08 09 (numbers least significant byte first), 766 words to follow (the data at
# 1536), data type 24, the width at 184 and the height at 188; no colour table.
python3 - sheet.ig <<'PY'
import struct, sys
h = bytearray(1536)
struct.pack_into('<HHH', h, 0, 0x0908, 766, 24)
struct.pack_into('<II', h, 184, 20400, 26400)
open(sys.argv[1], 'wb').write(h)
PY
tail -c +$(($1 + 1)) sheet-lsb.tif | head -c "$2" >> sheet.ig
rm sheet-lsb.tif

echo "sheet.ig: 20400 x 26400, $(stat -c %s sheet.ig) bytes; sheet.tif $(stat -c %s sheet.tif) bytes"
YDNWRK=$work/ measure "  Intergraph, rgb_open/rgb_get_scan" "$runs" ./read_rows sheet.ig
measure "  TIFF, tifftopnm > /dev/null" "$runs" tifftopnm sheet.tif
