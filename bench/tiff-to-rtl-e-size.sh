#!/bin/sh
# Converts the 600 dpi E-size bilevel sheet (20400 x 26400, Group 4 in a single strip) to
# adaptive RTL with the raster program and, in the same run, with
# "tifftopnm | pbmtolj -packbits -delta", printing CPU time and peak memory of each.
# Not a test: building the sheet takes a while and some 100 MB in a temporary folder.
# Usage: bench/tiff-to-rtl-e-size.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
. "$(dirname "$0")/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
make_e_size_sheet sheet.tif

cat > request.par <<PAR
metafile = $work/sheet.tif
output_compression = adaptive
rtl_dpi = 600
write_rtl_to_stdout = no
output_filename = $work/sheet.rtl
PAR

# CPU seconds (user + system) and peak resident memory of a command and its children.
measure() {
  /usr/bin/time -f "%U %S %M" -o times.txt "$@" 2>/dev/null
  awk '{ printf "%6.2f s CPU  %8.1f MB peak\n", $1 + $2, $3 / 1024 }' times.txt
}
printf 'raster, TIFF to adaptive RTL:          '
measure "$build/raster/raster" request.par
printf 'tifftopnm | pbmtolj -packbits -delta:  '
measure sh -c 'tifftopnm sheet.tif 2>/dev/null | pbmtolj -packbits -delta > sheet.lj'
ls -l sheet.tif sheet.rtl sheet.lj | awk '{ printf "%12d bytes  %s\n", $5, $9 }'
