#!/bin/sh
# Makes the drawings the interpreter's pixels are compared with: GNU plotutils writes each one
# as a binary CGM of versions 1 and 3 (graph, pic2plot -T cgm) and renders it itself
# (-T pnm, its own bitmap size of 570 x 570); the render is kept as a bitmap of the pixels drawn
# (netpbm: anything not white). No text: the fonts differ. Version 3 writes the spline as a
# POLYBEZIER, which the interpreter counts as undefined, so version 3's drawing is compared with a
# render with the spline invisible. The results are committed; the tests never run this script.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

printf '0 0\n1 1\n2 4\n3 9\n4 16\n5 25\n' > "$tmp/squares"
printf '0 3\n1 1\n2 4\n3 1\n4 5\n5 9\n' > "$tmp/digits"
printf '0 20\n1 18\n2 21\n3 17\n4 22\n5 19\n' > "$tmp/zigzag"
cat > "$tmp/shapes.pic" <<'PIC'
.PS
box fill 0.3
arrow
circle rad 0.3
move
ellipse wid 1 ht 0.5
arc cw from 3,-1 to 4,-1
spline from 0,-2 to 1,-2.5 to 2,-2 to 3,-2.5
box wid 0.5 ht 0.8 at 1,-1
circle rad 0.2 at 2,-1 fill 0.6
.PE
PIC

# Markers, a filled data set, colours (direct), no axes.
marks() {
  graph -T "$1" -g 0 -C -m 1 -S 3 "$tmp/squares" -m 2 -S 4 -q 0.5 "$tmp/digits" -m 3 -S 5 "$tmp/zigzag"
}
bitmap() { ppmtopgm | pgmtopbm -threshold -value 0.995; }

CGM_MAX_VERSION=1 marks cgm > marks-v1.cgm
marks cgm > marks-v3.cgm
marks pnm | bitmap > marks-v1.pbm
cp marks-v1.pbm marks-v3.pbm
CGM_MAX_VERSION=1 pic2plot -T cgm "$tmp/shapes.pic" > shapes-v1.cgm
pic2plot -T cgm "$tmp/shapes.pic" > shapes-v3.cgm
pic2plot -T pnm "$tmp/shapes.pic" | bitmap > shapes-v1.pbm
sed 's/^spline /spline invis /' "$tmp/shapes.pic" | pic2plot -T pnm | bitmap > shapes-v3.pbm
