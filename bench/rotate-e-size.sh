#!/bin/sh
# Rotates the 600 dpi E-size bilevel sheet (20400 x 26400) by 90 degrees to RTL with the
# raster program and, in the same run, with pamflip -r90 and ImageMagick's -rotate 90 (its
# resource policy raised), printing wall time and peak memory of each. Not a test: it takes a
# while and about a gigabyte of disk in a temporary folder.
# Usage: bench/rotate-e-size.sh BUILD_DIR [BUFFER_MAX_KB]
set -eu
build=$(cd "${1:?usage: $0 BUILD_DIR [BUFFER_MAX_KB]}" && pwd)
buffer_max=${2:-16384}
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

measure() {
    label=$1
    shift
    /usr/bin/time -f "$label: %e s, peak %M KB" "$@" > /dev/null 2> time.log || { cat time.log; exit 1; }
    tail -n 1 time.log
}

echo "sheet: 20400 x 26400 bilevel, G4 TIFF $(stat -c %s sheet.tif) bytes; buffer_max $buffer_max KB"
YDNWRK=$work/ measure "raster rotate 90 to RTL" "$build/raster/raster" request.par
measure "pamflip -r90" pamflip -r90 sheet.pbm
MAGICK_CONFIGURE_PATH=$work/magick measure "convert -rotate 90" /usr/bin/convert sheet.tif -rotate 90 pbm:-
