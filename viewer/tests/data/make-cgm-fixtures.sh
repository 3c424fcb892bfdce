#!/bin/sh
# Makes the viewer's metafiles with GNU plotutils' graph, and damaged ones from its output edited
# byte by byte. Run from this folder; the results are committed.
# - plot.cgm: a small line plot with a title and axis labels (stroke text) on a background
#   colour, #3c8b6e, found nowhere else in the drawing or around it on the screen, by which the
#   smoke test finds the picture.
# - cut-short.cgm: plot.cgm ending in the middle of its picture body.
# - long-element.cgm: the head of plot.cgm up to BEGIN PICTURE BODY, then a POLYLINE whose
#   long-form length (4096 bytes) runs past the end of the file.
# - huge-cells.cgm: the same head, then a CELL ARRAY claiming 32767 x 32767 cells of 8-bit
#   direct colour with 8 bytes of colours, then END PICTURE and END METAFILE.
set -eu
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

printf '0 0\n1 1\n2 4\n3 9\n4 16\n' > "$tmp/squares"
graph -T cgm --bg-color '#3c8b6e' -L Squares -X x -Y y "$tmp/squares" > plot.cgm

# The bytes up to and with BEGIN PICTURE BODY (the word 0x0080; elements start on even bytes).
words=$(od -An -tx1 -v -w2 plot.cgm | grep -n -m 1 '^ 00 80$' | cut -d: -f1)
head -c $((words * 2)) plot.cgm > "$tmp/head"
size=$(stat -c %s plot.cgm)

head -c $((words * 2 + (size - words * 2) / 2 + 1)) plot.cgm > cut-short.cgm

# POLYLINE (class 4, id 1) in the long form: 0x403F, then 0x1000 bytes without continuation.
{ cat "$tmp/head"; printf '\100\077\020\000\000\001\000\002\000\003\000\004\000\240\000\100'; } > long-element.cgm

# CELL ARRAY (class 4, id 9), 28 bytes: corners (0,0) (100,100) (100,0), 32767 x 32767 cells,
# local colour precision 8, packed mode, then 8 bytes of colours.
{
  cat "$tmp/head"
  printf '\101\074\000\000\000\000\000\144\000\144\000\144\000\000\177\377\177\377\000\010\000\001'
  printf '\001\002\003\004\005\006\007\010\000\240\000\100'
} > huge-cells.cgm
