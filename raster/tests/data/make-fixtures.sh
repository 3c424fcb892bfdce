#!/bin/sh
# Makes the small fixture files of the raster tests with third-party encoders
# (ImageMagick, netpbm, libtiff tools, libjpeg-turbo). Run from this folder; the results are
# committed so the tests do not need the tools.
set -eu
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# --- identification: one small image per format that a tool writes ---
/usr/bin/convert -size 8x4 gradient:red-blue -depth 8 "$tmp/id.ppm"
/usr/bin/convert -size 8x4 pattern:checkerboard -monochrome "$tmp/id.pbm"
/usr/bin/convert "$tmp/id.ppm" -compress none id.tif
tiffcp -B id.tif id-be.tif
cjpeg -quality 80 "$tmp/id.ppm" > id.jpg
ppmtogif "$tmp/id.ppm" > id.gif 2>/dev/null
pnmtoxwd "$tmp/id.ppm" > id.xwd 2>/dev/null
pnmtorast "$tmp/id.ppm" > id.ras 2>/dev/null
pnmtosgi "$tmp/id.ppm" > id.sgi
ppmtobmp "$tmp/id.ppm" > id.bmp 2>/dev/null
ppmtopcx "$tmp/id.ppm" > id.pcx 2>/dev/null
ppmtotga "$tmp/id.ppm" > id.tga 2>/dev/null
/usr/bin/convert "$tmp/id.pbm" cals:id.cal


# --- PCL raster written by netpbm, for the tests' RTL decoder (pcl/) ---
/usr/bin/convert -size 70x12 xc:white -fill black -draw "rectangle 3,2 30,8" -draw "line 40,0 69,11" \
  -draw "point 69,0" pcl/lines.pbm
pbmtolj pcl/lines.pbm > pcl/lines-plain.lj                 # method 0
pbmtolj -packbits -delta pcl/lines.pbm > pcl/lines-delta.lj  # methods 0, 2 and 3, switched per row

# --- TIFF reader (tiff/): every kind, compression and layout from ImageMagick and tiffcp, with
# the pixels tifftopnm decodes (grey scaled to 8 bits by pamdepth) ---
/usr/bin/convert -size 61x23 xc:white -fill black -draw "circle 20,11 28,11" -draw "rectangle 40,3 58,19" \
  -draw "line 0,22 60,0" "$tmp/bw.pbm"
/usr/bin/convert -size 37x19 gradient: -fill '#404040' -draw "rectangle 5,5 20,12" -depth 8 "$tmp/grey.pgm"
/usr/bin/convert -size 29x17 gradient:red-blue -fill lime -draw "circle 14,8 18,8" -depth 8 "$tmp/rgb.ppm"
t=tiff
pamtotiff -miniswhite "$tmp/bw.pbm" > $t/bw-white-none.tif
pamtotiff -minisblack "$tmp/bw.pbm" > "$tmp/bw-black.tif"
tiffcp -c none -r 7 "$tmp/bw-black.tif" $t/bw-black-none.tif
tiffcp -c g4 $t/bw-black-none.tif $t/bw-black-g4.tif
tiffcp -c g3:2d $t/bw-white-none.tif $t/bw-white-g3.tif
tiffcp -c g4 -f lsb2msb $t/bw-white-none.tif $t/bw-white-g4-lsb.tif
tiffcp -c packbits -t -w 16 -l 16 $t/bw-white-none.tif $t/bw-white-tiles.tif
tiffcp -c lzw -t -w 16 -l 16 $t/bw-black-none.tif $t/bw-black-tiles.tif
/usr/bin/convert "$tmp/grey.pgm" -compress none $t/grey-none.tif
/usr/bin/convert "$tmp/grey.pgm" -compress lzw -define tiff:rows-per-strip=4 $t/grey-lzw.tif
pamtotiff -miniswhite "$tmp/grey.pgm" > "$tmp/grey-white.tif"
tiffcp -c zip "$tmp/grey-white.tif" $t/grey-white-zip.tif
tiffcp -c packbits -t -w 16 -l 16 $t/grey-none.tif $t/grey-tiles.tif
/usr/bin/convert "$tmp/grey.pgm" -depth 4 -compress none $t/grey4.tif
pamdepth 15 "$tmp/grey.pgm" | pamtotiff -miniswhite > "$tmp/grey4-white.tif"
tiffcp -c lzw "$tmp/grey4-white.tif" $t/grey4-white.tif
/usr/bin/convert "$tmp/rgb.ppm" -compress lzw $t/rgb-lzw.tif
tiffcp -c packbits -p separate $t/rgb-lzw.tif $t/rgb-separate.tif
tiffcp -c zip -p separate -t -w 16 -l 16 $t/rgb-lzw.tif $t/rgb-separate-tiles.tif
tiffcp -c none -t -w 16 -l 16 $t/rgb-lzw.tif $t/rgb-tiles.tif
/usr/bin/convert "$tmp/rgb.ppm" -alpha opaque -compress none $t/rgba.tif
tiffcp -p separate $t/rgba.tif $t/rgba-separate.tif
/usr/bin/convert "$tmp/rgb.ppm" -colors 200 -type Palette -compress lzw $t/palette8.tif
/usr/bin/convert "$tmp/rgb.ppm" -colors 16 -type Palette -depth 4 -compress none $t/palette4.tif
/usr/bin/convert "$tmp/rgb.ppm" -colors 4 -type Palette -depth 2 -compress RLE $t/palette2.tif
tiffcp -c jpeg $t/rgb-lzw.tif $t/ycbcr.tif
for f in $t/*.tif; do
  case $f in
    */grey4*) tifftopnm "$f" 2>/dev/null | pamdepth 255 > "${f%.tif}.pnm" ;;
    */ycbcr.tif) ;;
    *) tifftopnm "$f" > "${f%.tif}.pnm" 2>/dev/null ;;
  esac
done

# --- Group 4, CALS and JPEG readers ---
# Bilevel sources: shapes, rows that begin black, all-black and empty rows, a 1-pixel
# checkerboard and noise (g4-varied); runs longer than 2560 pixels (g4-wide). Each goes to a
# CALS file by ImageMagick and to a raw least-significant-bit-first Group 4 strip by libtiff;
# both must decode back to the source bitmap with ImageMagick and tifftopnm.
/usr/bin/convert -size 101x64 xc:white -fill black \
  -draw "rectangle 0,8 100,10" -draw "rectangle 0,14 30,22" -draw "circle 62,36 78,46" \
  -draw "line 0,63 100,50" -draw "rectangle 99,0 100,30" \
  \( -size 44x6 pattern:gray50 \) -geometry +40+0 -composite \
  \( -seed 7 -size 101x6 xc: +noise Random -colorspace gray -threshold 50% \) -geometry +0+24 -composite \
  -monochrome g4-varied.pbm
/usr/bin/convert -size 2700x5 xc:white -fill black -draw "rectangle 0,1 2699,1" \
  -draw "rectangle 0,2 2599,2" -draw "rectangle 5,3 2654,3" -draw "point 2699,4" -monochrome g4-wide.pbm
for n in varied wide; do
  /usr/bin/convert g4-$n.pbm cals:g4-$n.cal
  /usr/bin/convert g4-$n.cal pbm:- | cmp - g4-$n.pbm
  pnmtotiff -miniswhite g4-$n.pbm > "$tmp/$n.tif" 2>/dev/null
  tiffcp -c g4 -f lsb2msb -r 100000 "$tmp/$n.tif" "$tmp/$n-lsb.tif"
  tifftopnm "$tmp/$n-lsb.tif" 2>/dev/null | cmp - g4-$n.pbm
  set -- $(tiffinfo -s "$tmp/$n-lsb.tif" | sed -n 's/^ *0: \[ *\([0-9]*\), *\([0-9]*\)\]$/\1 \2/p')
  dd if="$tmp/$n-lsb.tif" of=g4-$n-lsb.g4 bs=1 skip="$1" count="$2" 2>/dev/null
done

# JPEG: greyscale by cjpeg, YCbCr by pnmtojpeg, RGB-coded by cjpeg -rgb, Adobe CMYK by
# ImageMagick; expected pixels from jpegtopnm, CMYK ink amounts from ImageMagick.
/usr/bin/convert -size 23x17 gradient:red-blue -fill '#30c040' -draw "circle 10,8 15,8" -depth 8 "$tmp/jpeg.ppm"
cjpeg -grayscale -quality 85 "$tmp/jpeg.ppm" > jpeg-grey.jpg
pnmtojpeg -quality=85 "$tmp/jpeg.ppm" > jpeg-ycc.jpg 2>/dev/null
cjpeg -rgb -quality 85 "$tmp/jpeg.ppm" > jpeg-rgb.jpg
/usr/bin/convert "$tmp/jpeg.ppm" -colorspace CMYK -quality 85 jpeg-cmyk.jpg
jpegtopnm jpeg-grey.jpg > jpeg-grey.pgm 2>/dev/null
jpegtopnm jpeg-ycc.jpg > jpeg-ycc.ppm 2>/dev/null
jpegtopnm jpeg-rgb.jpg > jpeg-rgb.ppm 2>/dev/null
/usr/bin/convert jpeg-cmyk.jpg cmyk:jpeg-cmyk.ink

# --- Intergraph reader (intergraph/): g4-varied in tiles of 32 (4 across, the last 5 wide, 2
# down), each tile's least-significant-bit-first Group 4 strip cut from a libtiff file as above;
# the strips one after another, and their sizes row by row. The other Intergraph and Autotrol
# files are built by the tests (built_files.cpp) from the fixtures here.
mkdir -p intergraph
: > intergraph/g4-varied-t32.g4
: > intergraph/g4-varied-t32.txt
for top in 0 32; do
  for left in 0 32 64 96; do
    width=$((left == 96 ? 5 : 32))
    pamcut -left=$left -top=$top -width=$width -height=32 g4-varied.pbm > "$tmp/tile.pbm"
    pnmtotiff -miniswhite "$tmp/tile.pbm" > "$tmp/tile.tif" 2>/dev/null
    tiffcp -c g4 -f lsb2msb -r 100000 "$tmp/tile.tif" "$tmp/tile-lsb.tif"
    tifftopnm "$tmp/tile-lsb.tif" 2>/dev/null | cmp - "$tmp/tile.pbm"
    set -- $(tiffinfo -s "$tmp/tile-lsb.tif" | sed -n 's/^ *0: \[ *\([0-9]*\), *\([0-9]*\)\]$/\1 \2/p')
    dd if="$tmp/tile-lsb.tif" bs=1 skip="$1" count="$2" 2>/dev/null >> intergraph/g4-varied-t32.g4
    echo "$2" >> intergraph/g4-varied-t32.txt
  done
done
