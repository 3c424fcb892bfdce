#!/bin/sh
# Makes the print-job fixtures of the tools' tests. Needs GNU plotutils (graph) and
# Ghostscript; the outputs are committed, so the tests need neither.
set -eu
cd "$(dirname "$0")"

esc=$(printf '\033')
uel="${esc}%-12345X"

# HP-GL/2 in PCL from plotutils: it holds no printer reset.
printf '0 0\n1 1\n2 0\n' | graph -T pcl > graph.pcl

# The same plot as a print filter sends it: PJL header, reset, the plot, reset, exit.
{
  printf '%s@PJL JOB NAME = "graph"\r\n@PJL ENTER LANGUAGE = PCL\r\n%sE' "$uel" "$esc"
  cat graph.pcl
  printf '%sE%s@PJL EOJ\r\n%s' "$esc" "$uel" "$uel"
} > graph-pjl.pcl

# A one-inch page with a diagonal line as PCL raster from Ghostscript: with a PJL header
# (one reset, after it), and without (a reset at the start and one at the end).
cat > line.ps <<'PS'
%!PS
newpath 10 10 moveto 60 60 lineto stroke showpage
PS
for dev in ljet4pjl ljet4; do
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=$dev -r75 -dDEVICEWIDTHPOINTS=72 \
     -dDEVICEHEIGHTPOINTS=72 -dFIXEDMEDIA -sOutputFile=line-$dev.pcl line.ps
done
rm line.ps

# An RTL job of the suite's own engine, from a 16 x 8 bilevel TIFF made by ImageMagick.
# RASTER names the built raster program.
raster=${RASTER:-../../../build/test/raster/raster}
work=$(mktemp -d)
convert -size 16x8 xc:white -fill black -draw 'line 0,0 15,7' -monochrome -depth 1 "$work/line.tif"
printf 'metafile = %s\ninput_format = tiff\noutput_format = rtl\nwrite_rtl_to_stdout = yes\n' \
  "$work/line.tif" > "$work/line.par"
YDNWRK="$work/" YDNPRG="$work/" "$raster" "$work/line.par" > engine.rtl 2>/dev/null
rm -r "$work"
