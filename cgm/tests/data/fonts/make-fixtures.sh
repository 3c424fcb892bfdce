#!/bin/sh
# Makes the fixtures of the stroke-font tests with GNU plotutils:
#   plotutils-font-list.cgm  a binary CGM from graph(1) in a font that makes libplot declare
#                            every PostScript font it knows in FONT LIST
set -eu
cd "$(dirname "$0")"
echo "0 0 1 1" | graph -T cgm -F ZapfDingbats -L "Fonts" > plotutils-font-list.cgm
