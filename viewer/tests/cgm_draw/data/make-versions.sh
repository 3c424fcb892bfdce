#!/bin/sh
# Makes the version fixtures: GNU plotutils' graph writes one line plot of 1500 points, no axes,
# as binary CGM of version 1 and of its default version 3; MAX_LINE_LENGTH keeps the line one
# POLYLINE of 6000 bytes, which goes in long-form partitions of 3000 bytes. Version 2 is checked
# to be byte for byte version 1 (graph has nothing of version 2 to add) and not kept. plotutils'
# own render at 200 x 200 is kept as a bitmap of the pixels drawn (netpbm: anything not white).
# The results are committed; the tests never run this script.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
awk 'BEGIN { for (i = 0; i < 1500; i++) print i, sin(i / 100) }' > "$tmp/wave"
export MAX_LINE_LENGTH=50000
CGM_MAX_VERSION=1 graph -T cgm -g 0 "$tmp/wave" > wave-v1.cgm
CGM_MAX_VERSION=2 graph -T cgm -g 0 "$tmp/wave" > "$tmp/wave-v2.cgm"
cmp wave-v1.cgm "$tmp/wave-v2.cgm"
graph -T cgm -g 0 "$tmp/wave" > wave-v3.cgm
graph -T pnm -g 0 --bitmap-size 200x200 "$tmp/wave" | ppmtopgm | pgmtopbm -threshold -value 0.995 > wave.pbm
