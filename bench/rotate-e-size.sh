#!/bin/sh
# Rotates the 600 dpi E-size bilevel sheet (20400 x 26400) by 90 degrees to RTL with the
# raster program and, in the same run, with pamflip -r90 and ImageMagick's -rotate 90 (its
# resource policy raised), printing the median wall time and the peak memory of each. The
# raster program and pamflip run RUNS times (default 5); ImageMagick runs once, as one run
# takes minutes. Not a test: it takes a while and about a gigabyte of disk in a temporary
# folder. Time the raster program of a Release build.
#
# What to expect: the run file of the sheet's 3.7 million runs (two bytes each, as the sheet is
# narrower than 65536 pixels) fits the default "buffer_max" of 16384 KB and is read in place,
# so the raster program stays within it (about 13 MB peak) where pamflip holds the whole
# bitmap (about 68 MB). On a smaller "buffer_max" each scan gets its slot of the budget and
# only the longest scans go back to the file, at some cost in time.
# Usage: bench/rotate-e-size.sh BUILD_DIR [BUFFER_MAX_KB] [RUNS]
set -eu
build=$(cd "${1:?usage: $0 BUILD_DIR [BUFFER_MAX_KB] [RUNS]}" && pwd)
buffer_max=${2:-16384}
runs=${3:-5}
. "$(dirname "$0")/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A plot-like sheet: lines of text framed by a grid, repeated over the sheet.
pbmtext -builtin fixed "E-SIZE SHEET 600 DPI ROTATED BY 90 DEGREES" > text.pbm
pbmmake -white 598 398 | pamcomp -align=center -valign=middle text.pbm - | pnmpad -black -left=2 -top=2 > tile.pbm
pnmtile 20400 26400 tile.pbm > sheet.pbm
pamtotiff -g4 sheet.pbm > sheet.tif 2>/dev/null

cat > request.par <<PAR
metafile = $work/sheet.tif
input_format = tiff
output_format = rtl
rotate_angle = 90
buffer_max = $buffer_max
write_rtl_to_stdout = no
output_filename = $work/sheet.rtl
PAR

mkdir magick
cat > magick/policy.xml <<'XML'
<policymap>
  <policy domain="resource" name="memory" value="8GiB"/>
  <policy domain="resource" name="map" value="16GiB"/>
  <policy domain="resource" name="width" value="64KP"/>
  <policy domain="resource" name="height" value="64KP"/>
  <policy domain="resource" name="area" value="4GP"/>
  <policy domain="resource" name="disk" value="32GiB"/>
</policymap>
XML

echo "sheet: 20400 x 26400 bilevel, G4 TIFF $(stat -c %s sheet.tif) bytes; buffer_max $buffer_max KB"
YDNWRK=$work/ measure "raster rotate 90 to RTL" "$runs" "$build/raster/raster" request.par
measure "pamflip -r90" "$runs" pamflip -r90 sheet.pbm
MAGICK_CONFIGURE_PATH=$work/magick measure "convert -rotate 90" 1 /usr/bin/convert sheet.tif -rotate 90 pbm:-
