#!/bin/sh
# Makes the cell-array fixtures: a 40 x 20 picture from ImageMagick (a seeded plasma, every
# cell its own colour) and the same picture turned by netpbm's pamflip each way a cell array's
# corners can turn it on the device. The results are committed; the tests never run this script.
set -eu
cd "$(dirname "$0")"
convert -size 40x20 -seed 7 plasma:fractal -depth 8 ppm:cells.ppm
for turn in lr tb r180 xy ccw cw; do
  pamflip -"$turn" cells.ppm > "cells-$turn.ppm"
done
# Transposed across the other diagonal.
pamflip -xy cells.ppm | pamflip -r180 > cells-transverse.ppm
