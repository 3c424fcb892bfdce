#!/bin/sh
# Remakes the identification test files with third-party writers (ImageMagick, netpbm,
# libtiff tools, libjpeg-turbo, GNU plotutils). Every picture is 37 x 23 pixels, so a reader
# that mixes up width and height shows it. Run from this folder; the tests never run it.
set -eu
cd "$(dirname "$0")"
IM=/usr/bin/convert
red() { ppmmake red 37 23; }

# TIFF: 100 pixels per centimetre (254 dpi); 150 x 75 pixels per inch; no resolution,
# little- and big-endian.
$IM -size 37x23 xc:red -compress lzw -units PixelsPerCentimeter -density 100 res-cm.tif
red | pnmtotiff -lzw -xresolution 150 -yresolution 75 > res-inch.tif
red | pnmtotiff -lzw > nores.tif
tiffcp -B nores.tif nores-mm.tif
# Uncompressed 8-bit grey and Group 4 bilevel, for the TIFF description.
$IM -size 37x23 gradient: -depth 8 -compress none gray.tif
$IM -size 37x23 xc:white -fill black -draw "line 0,0 36,22" -monochrome -compress group4 g4.tif

# JPEG: JFIF density 150 per inch, 100 per centimetre, and none (cjpeg writes unit 0).
$IM -size 37x23 xc:red -units PixelsPerInch -density 150 density-inch.jpg
$IM -size 37x23 xc:red -units PixelsPerCentimeter -density 100 density-cm.jpg
red | cjpeg > nodensity.jpg

# GIF: GIF89a with a graphic control extension, with a comment extension, and a 50 x 40
# logical screen holding the 37 x 23 image at 5,6; GIF87a from pamtogif.
$IM -size 37x23 xc:red plain.gif
red | pamtogif -comment "made by pamtogif" > comment.gif
$IM -size 37x23 xc:red -page 50x40+5+6 page.gif
red | pamtogif > gif87.gif

$IM -size 37x23 xc:red im.xwd
red | pnmtoxwd > netpbm.xwd
$IM -size 37x23 xc:red im.sun
red | pnmtorast > netpbm.ras
$IM -size 37x23 xc:red im.sgi
red | pnmtosgi > netpbm.sgi

# BMP info headers: 40 (BMP3, ppmtobmp -windows), 124 (ImageMagick's default), 12 (OS/2).
$IM -size 37x23 xc:red BMP3:bmp3.bmp
$IM -size 37x23 xc:red BMP:v5.bmp
red | ppmtobmp -windows > windows.bmp
red | ppmtobmp -os2 > os2.bmp

$IM -size 37x23 xc:red im.pcx
red | ppmtopcx > netpbm.pcx
$IM -size 37x23 xc:white -fill black -draw "line 0,0 36,22" -monochrome CAL:im.cal

# PostScript with a bounding box of 0 0 37 23 (the image at 72 dpi); `gs -sDEVICE=bbox` below
# shows the painted area, 0 0 38 24 once rounded outward.
pbmmake -g 37 23 | pnmtops -nocenter -noturn -dpi 72 > pnmtops.ps

# Plotter files: HP-GL/2, HP-GL (version 1) and PCL 5 with embedded HP-GL/2.
printf '0 0\n1 1\n' | graph -T hpgl -g 0 > plot2.hpgl
printf '0 0\n1 1\n' | HPGL_VERSION=1 graph -T hpgl -g 0 > plot1.hpgl
printf '0 0\n1 1\n' | graph -T pcl -g 0 > plot.pcl

identify res-cm.tif density-inch.jpg plain.gif page.gif im.xwd im.sun im.sgi bmp3.bmp v5.bmp os2.bmp im.pcx im.cal
gs -q -dBATCH -dNOPAUSE -sDEVICE=bbox pnmtops.ps
