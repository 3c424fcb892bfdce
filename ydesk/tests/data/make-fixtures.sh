#!/bin/sh
# Makes the small fixture files of the window tests with netpbm. Run from this folder; the
# results are committed so the tests do not need the tools.
set -eu
# 3000 x 1500 pixels and no resolution: 10 x 5 inches at 300 dots per inch.
pbmmake -white 3000 1500 | pnmtotiff -g4 > wide.tif
# A banner ten times wider than long: 10 x 1 inches at 300 dots per inch.
pbmmake -white 3000 300 | pnmtotiff -g4 > banner.tif
# A PostScript file, which ydesk identifies but does not print.
printf '%%!PS-Adobe-3.0\n%%%%BoundingBox: 0 0 72 72\nnewpath 0 0 moveto 72 72 lineto stroke\nshowpage\n' > line.ps
