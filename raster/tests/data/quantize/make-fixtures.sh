#!/bin/sh
# Makes the fixtures of the quantizer runs: a small photograph (a crop of ImageMagick's
# built-in rose) as an RGB TIFF, its pixels as tifftopnm reads them, and what netpbm's
# median-cut quantizer makes of it with 256 colours. Run from this folder.
set -eu
/usr/bin/convert rose: -crop 48x32+12+8 +repage -depth 8 -compress lzw rose.tif
tifftopnm rose.tif > rose.ppm 2>/dev/null
pnmquant 256 rose.ppm > rose-pnmquant.ppm 2>/dev/null
