#!/bin/sh
# Makes the rotation and mirror fixtures with netpbm: small random images and their turns by
# pamflip (its -r90 is counter-clockwise, the engine's 90 degrees). Run from this folder; the
# results are committed so the tests do not need the tools.
set -eu

pgmnoise -randomseed=1 20 140 > grey.pgm
pgmnoise -randomseed=2 40 30 > palette.pgm
pgmnoise -randomseed=3 130 12 > r.pgm
pgmnoise -randomseed=4 130 12 > g.pgm
pgmnoise -randomseed=5 130 12 > b.pgm
rgb3toppm r.pgm g.pgm b.pgm > rgb.ppm
pgmnoise -randomseed=6 30 20 > a.pgm
pamcut -left=0 -top=0 -width=30 -height=12 rgb.ppm | pamscale -xsize=30 -ysize=20 -nomix > rgb30.ppm
pamstack -tupletype=RGB_ALPHA rgb30.ppm a.pgm > rgba.pam
rm r.pgm g.pgm b.pgm a.pgm rgb30.ppm
# Random bits with two all-white columns on the left.
pgmnoise -randomseed=7 43 37 | pamthreshold -simple -threshold=0.5 | pamtopnm | pnmpad -white -left=2 | pnmtopnm > bilevel.pbm

# turn SOURCE NAME PAMFLIP-ARGUMENTS...: NAME is the engine's angle, "m" for mirrored.
turn() {
    src=$1 name=$2
    shift 2
    pamflip "$@" "$src" > "$name"
}
for image in grey.pgm palette.pgm rgb.ppm rgba.pam bilevel.pbm; do
    base=${image%.*} ext=${image##*.}
    turn $image $base-90.$ext -r90
    turn $image $base-270.$ext -r270
    turn $image $base-270m.$ext -xy
    pamflip -r90 $image | pamflip -lr > $base-90m.$ext
done
for image in grey.pgm palette.pgm rgb.ppm rgba.pam; do
    base=${image%.*} ext=${image##*.}
    turn $image $base-180.$ext -r180
    turn $image $base-180m.$ext -tb
    turn $image $base-m.$ext -lr
done

# Inputs of the runs of the raster program, and a plain enlargement by 2.
pamtotiff grey.pgm > grey.tif
pamtotiff rgb.ppm > rgb.tif
pamtotiff -g4 bilevel.pbm > bilevel.tif
pnmenlarge 2 grey.pgm > grey-x2.pgm

# A palette TIFF turned by the program: its palette must outlive the pass that read it.
pamflip -r90 ../tone/palette.ppm > palette-tif-90.ppm
pamflip -r270 ../tone/palette.ppm > palette-tif-270.ppm
