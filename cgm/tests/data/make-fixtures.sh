#!/bin/sh
# Makes the CGM fixtures of the tests with GNU plotutils (graph, plot, pic2plot -T cgm) and a
# byte-swapped twin of each binary one (dd conv=swab exchanges the bytes of every 16-bit word).
# CGM_MAX_VERSION=1 keeps to the elements of version 1; the default (version 3) adds elements the
# interpreter counts as undefined. The results are committed; the tests never run this script.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

printf '0 0\n1 1\n2 4\n3 9\n4 16\n5 25\n' > "$tmp/squares"
printf '0 3\n1 1\n2 4\n3 1\n4 5\n5 9\n' > "$tmp/digits"
cat > "$tmp/shapes.pic" <<'PIC'
.PS
box "Box" fill 0.3
arrow
circle "C" rad 0.3
move
ellipse "E" wid 1 ht 0.5
line from 0,-1 to 2,-1.5 dashed
arc cw from 3,-1 to 4,-1
spline from 0,-2 to 1,-2.5 to 2,-2 to 3,-2.5
.PE
PIC
awk 'BEGIN { for (i = 0; i < 3000; i++) print i, sin(i / 100) }' > "$tmp/wave"

# Markers, a title, colours (direct), two data sets.
graph_args="-T cgm -C -m 1 -S 3 -L Squares"
CGM_MAX_VERSION=1 graph $graph_args "$tmp/squares" -m 2 -S 4 "$tmp/digits" > graph-v1.cgm
graph $graph_args "$tmp/squares" -m 2 -S 4 "$tmp/digits" > graph-v3.cgm
# Boxes, a filled box, a circle, an ellipse, an arc, a dashed line, a spline and text.
CGM_MAX_VERSION=1 pic2plot -T cgm "$tmp/shapes.pic" > pic-v1.cgm
pic2plot -T cgm "$tmp/shapes.pic" > pic-v3.cgm
# One polyline of 3000 points: a long-form element in partitions of 3000 bytes.
CGM_MAX_VERSION=1 graph -T cgm --max-line-length 50000 "$tmp/wave" > long-line.cgm
# Two pictures from two GNU metafiles.
graph -T meta "$tmp/squares" > "$tmp/a.meta"
graph -T meta -m 3 "$tmp/digits" > "$tmp/b.meta"
plot -T cgm "$tmp/a.meta" "$tmp/b.meta" > two-pictures.cgm
# The clear-text encoding, which the interpreter refuses.
CGM_ENCODING=clear_text graph -T cgm "$tmp/squares" > clear-text.cgm

for f in graph-v1 graph-v3 pic-v1 pic-v3 long-line two-pictures; do
  dd if=$f.cgm of=$f-swab.cgm conv=swab status=none
done
