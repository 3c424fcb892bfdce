#!/bin/sh
# Makes the writer's metafiles that seed the fuzz targets of the CGM readers (seeds/): the
# metafile of every writer element, and the "cgm" output of the TIFF fixtures here. Needs a
# build of the suite's tests: make-seeds.sh BUILD_DIR. The results are committed.
set -eu
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
cd "$(dirname "$0")"
mkdir -p seeds
"$build/cgm/tests/every_element" seeds/every-element.cgm > /dev/null
for f in bw-white grey rgb palette; do
  "$build/cgm/tests/raster_to_cgm" "$f.tif" "seeds/$f.cgm" > /dev/null 2>&1
done
