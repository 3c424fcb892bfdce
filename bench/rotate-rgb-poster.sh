#!/bin/sh
# Converts two LZW RGB posters (10800 x 14400 and 6000 x 8000) to RTL with the raster program,
# straight and turned by 90 and by 270 degrees, the turned image held in memory ("buffer_max"
# 600000) and through the temporary tiled TIFF ("buffer_max" 1). The runs alternate, RUNS rounds
# (default 3); for each road it prints the median wall time, its ratio to the straight
# conversion's median, the peak resident memory and the peak anonymous memory (sampled every
# 20 ms; libtiff's mapping of the input and of the temporary file is not anonymous). Not a test:
# it takes a few minutes and about 1.5 GB of disk in a temporary folder. Time a Release build.
#
# What to expect: held in memory, a turn costs the straight conversion plus the transposition
# and the pages of the whole image; through the file, it costs in addition the LZW coding and
# decoding of the temporary, which libtiff's encoder dominates.
# Usage: bench/rotate-rgb-poster.sh BUILD_DIR [RUNS]
set -eu
. "$(dirname "$0")/common.sh"
bench_start 3 "$@"
cd "$work"

# A poster-like tile: a colour gradient, a filled circle, lines and a band of noise.
/usr/bin/convert -size 900x600 gradient:red-blue -fill lime -draw "circle 450,300 600,380" \
  -stroke black -strokewidth 3 -draw "line 0,100 900,520" -draw "line 40,0 40,600" \
  \( -size 900x40 xc:gray50 -seed 5 +noise Random \) -geometry +0+450 -composite -depth 8 tile.ppm
pnmtile 10800 14400 tile.ppm | pamtotiff -lzw > large.tif 2>/dev/null
pnmtile 6000 8000 tile.ppm | pamtotiff -lzw > small.tif 2>/dev/null
rm tile.ppm

roads="straight memory-90 memory-270 file-90 file-270"

# The request of a road for a poster.
request() {
    case $2 in
    straight) angle=0 buffer_max=16384 ;;
    memory-*) angle=${2#memory-} buffer_max=600000 ;;
    file-*) angle=${2#file-} buffer_max=1 ;;
    esac
    cat > "$1-$2.par" <<PAR
metafile = $work/$1.tif
input_format = tiff
output_format = rtl
rotate_angle = $angle
buffer_max = $buffer_max
write_rtl_to_stdout = no
output_filename = $work/out.rtl
PAR
}

# Runs a request once; appends "seconds peak-KB peak-anonymous-KB" to $1.times.
run() {
    YDNWRK=$work/ /usr/bin/time -f "%e %M" -o time.log "$build/raster/raster" "$1.par" > /dev/null 2> err.log &
    timer=$!
    anonymous=0
    while kill -0 "$timer" 2> /dev/null; do
        for child in $(pgrep -P "$timer"); do
            kb=$(awk '/^RssAnon:/ { print $2 }' "/proc/$child/status" 2> /dev/null || true)
            [ -n "$kb" ] && [ "$kb" -gt "$anonymous" ] && anonymous=$kb
        done
        sleep 0.02
    done
    wait "$timer" || { cat err.log time.log; exit 1; }
    echo "$(tail -n 1 time.log) $anonymous" >> "$1.times"
}

median() {
    sort -g | sed -n "$(((runs + 1) / 2))p"
}

for poster in large small; do
    for road in $roads; do
        request "$poster" "$road"
        : > "$poster-$road.times"
    done
    i=0
    while [ "$i" -lt "$runs" ]; do
        for road in $roads; do run "$poster-$road"; done
        i=$((i + 1))
    done
    size=$(tiffinfo "$poster.tif" 2>/dev/null \
      | sed -n 's/^ *Image Width: \([0-9]*\) Image Length: \([0-9]*\).*/\1 x \2/p')
    echo "$poster poster: $size, LZW RGB, $(stat -c %s "$poster.tif") bytes; medians of $runs"
    straight=$(cut -d' ' -f1 "$poster-straight.times" | median)
    for road in $roads; do
        sort -g "$poster-$road.times" | awk -v road="$road" -v s="$straight" -v n="$runs" '
            { t[NR] = $1; all = all " " $1; if ($2 > peak) peak = $2; if ($3 > anon) anon = $3 }
            END {
                m = t[int((n + 1) / 2)]
                printf "  %-11s %6.2f s  %5.2fx  peak %7.1f MB, anonymous %7.1f MB  (runs:%s)\n",
                    road, m, m / s, peak / 1024, anon / 1024, all
            }'
    done
done
