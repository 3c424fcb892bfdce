#!/bin/sh
# The viewer's CGM view at 1280 x 1024 on the offscreen platform: bench/cgm_view.cpp draws a
# plotutils metafile, then times exposes of the whole view (median of 201) against a plain
# QPainter::drawPixmap of the same size in the same run. Target: an expose under 5 ms, one
# pixmap copy and no draw.
# Usage: bench/cgm-view-expose.sh RELEASE_BUILD_DIR [RUNS]   (RUNS default 3)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/common.sh"
bench_start 3 "$@"
cmake --build "$build" --target cgm_view_bench cgm_font_dir >/dev/null
export HOME="$work" YDNPRG="$build/fonts/" QT_QPA_PLATFORM=offscreen
i=0
while [ "$i" -lt "$runs" ]; do
    "$build/viewer/cgm_view_bench" "$here/cgm/tests/data/pic-v1.cgm" 2>/dev/null
    i=$((i + 1))
done
