#!/bin/sh
# Makes GNU plotutils' own renders of the two pictures of cgm/tests/data/two-pictures.cgm (made
# there from the same input by plot -T cgm a.meta b.meta), each alone at 200 x 200, kept as a
# bitmap of the pixels drawn (netpbm: anything not white). The results are committed; the tests
# never run this script.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '0 0\n1 1\n2 4\n3 9\n4 16\n5 25\n' > "$tmp/squares"
printf '0 3\n1 1\n2 4\n3 1\n4 5\n5 9\n' > "$tmp/digits"
graph -T meta "$tmp/squares" > "$tmp/a.meta"
graph -T meta -m 3 "$tmp/digits" > "$tmp/b.meta"
for f in a b; do
  plot -T pnm --bitmap-size 200x200 "$tmp/$f.meta" | ppmtopgm | pgmtopbm -threshold -value 0.995 > "picture-$f.pbm"
done
