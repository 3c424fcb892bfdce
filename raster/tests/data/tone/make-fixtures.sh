#!/bin/sh
# Makes the colour and tone fixtures: small random images as TIFF files, and what netpbm and
# ImageMagick compute from them where they do what the engine's colour and tone filters do.
# Run from this folder; the results are committed so the tests do not need the tools.
set -eu

pgmnoise -randomseed=11 12 9 > grey.pgm
pgmnoise -randomseed=12 12 9 > r.pgm
pgmnoise -randomseed=13 12 9 > g.pgm
pgmnoise -randomseed=14 12 9 > b.pgm
rgb3toppm r.pgm g.pgm b.pgm > rgb.ppm
rm r.pgm g.pgm b.pgm
# Six colours, kept as a palette TIFF.
pnmquant 6 rgb.ppm > palette.ppm 2>/dev/null
# 21 pixels wide, so rows end inside a byte.
pgmnoise -randomseed=15 21 7 | pamthreshold -simple -threshold=0.5 | pamtopnm > mono.pbm

pnmtotiff -truecolor rgb.ppm > rgb.tif 2>/dev/null
pnmtotiff grey.pgm > grey.tif 2>/dev/null
pnmtotiff palette.ppm > palette.tif 2>/dev/null
pnmtotiff mono.pbm > mono.tif 2>/dev/null
# CMYK ink amounts, pixel by pixel: none, full cyan, (100, 50, 0, 30), (200, 100, 0, 100),
# full black, (10, 20, 30, 40), (255, 255, 255, 255), (0, 128, 64, 0).
printf '\000\000\000\000\377\000\000\000\144\062\000\036\310\144\000\144\000\000\000\377\012\024\036\050\377\377\377\377\000\200\100\000' > cmyk.raw
/usr/bin/convert -size 4x2 -depth 8 cmyk:cmyk.raw -compress none cmyk.tif
rm cmyk.raw
# The inks as ImageMagick reads them back, and the image stored one plane after another.
/usr/bin/convert cmyk.tif cmyk:cmyk.ink
tiffcp -p separate cmyk.tif cmyk-separate.tif

pnminvert rgb.ppm > rgb-invert.ppm
pnmgamma 2.0 rgb.ppm > rgb-gamma2.ppm
# rgbmin 10 20 0 and rgbmax 200 230 255: levels of red and green, in per cent of 255.
/usr/bin/convert rgb.ppm -channel R -level 3.921568627%,78.43137255% \
  -channel G -level 7.843137255%,90.19607843% +channel rgb-minmax.ppm
# max_color 200: 0 becomes 55, 255 stays.
/usr/bin/convert rgb.ppm +level 21.568627451%,100% rgb-maxcolor.ppm
# brightness 75 and 25: an offset of +64 and -64; rgb_scale 2 2 2.
pamfunc -adder=64 rgb.ppm > rgb-bright75.ppm
pamfunc -subtractor=64 rgb.ppm > rgb-bright25.ppm
pamfunc -multiplier=2 rgb.ppm > rgb-scale2.ppm
# sharpen 1.0: the kernel ((0, -1, 0), (-1, 5, -1), (0, -1, 0)) with a sum of 1.
pnmconvol -matrix='0,-1,0;-1,5,-1;0,-1,0' rgb.ppm > rgb-sharpen.ppm
pnmconvol -matrix='0,-1,0;-1,5,-1;0,-1,0' grey.pgm > grey-sharpen.pgm
# Bilevel: monomin 30 and monomax 200; foreground (10, 20, 30) on background (200, 210, 220);
# mirrored scans; scans twice as long.
pnmdepth 255 mono.pbm 2>/dev/null | pgmtoppm rgb:1e/1e/1e-rgb:c8/c8/c8 | ppmtopgm > mono-levels.pgm
pnmdepth 255 mono.pbm 2>/dev/null | pgmtoppm rgb:0a/14/1e-rgb:c8/d2/dc > mono-colours.ppm
pamflip -lr mono.pbm > mono-mirror.pbm
pamenlarge -xscale=2 -yscale=1 mono.pbm > mono-wide.pbm
