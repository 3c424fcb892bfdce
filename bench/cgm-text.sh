#!/bin/sh
# Time per character of the stroke text engine for strings of 299, 2,000 and 32,767 characters
# (bench/cgm_text.cpp, Google Benchmark): scan_box, place_string, and the peer that hands the
# same figures to the same callback. Prints the medians of the repetitions, place_string's ratio
# to its peer, and each series' ratio of the time per character at 32,767 to that at 299 (linear
# in the characters: near 1).
# Usage: bench/cgm-text.sh RELEASE_BUILD_DIR [REPETITIONS]   (REPETITIONS default 7)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/common.sh"
bench_start 7 "$@"

cmake --build "$build" --target cgm cgm_font_dir >/dev/null
${CXX:-g++} -std=c++20 -O2 -I"$here" "$here/bench/cgm_text.cpp" "$build/cgm/libcgm.a" -lbenchmark -lpthread \
  -o "$work/cgm_text"
YDN_FONT_DIR="$build/fonts" "$work/cgm_text" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null > "$work/out.csv"
awk -F, '
  /_median"?,/ {
    name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
    ns[name] = $NF; order[++k] = name
  }
  END {
    for (i = 1; i <= k; ++i) {
      name = order[i]; rest = name; sub(/^[^\/]*/, "", rest); series = name; sub(/\/.*/, "", series)
      line = sprintf("%-20s %8.1f ns per character", name, ns[name])
      if (series == "PlaceString") line = line sprintf("   FiguresPeer%s %8.1f   ratio %.2f", rest, ns["FiguresPeer" rest], ns[name] / ns["FiguresPeer" rest])
      print line
    }
    split("ScanBox PlaceString FiguresPeer", s, " ")
    for (j = 1; j <= 3; ++j) printf "%-12s 32,767 / 299: %.2f\n", s[j], ns[s[j] "/32767"] / ns[s[j] "/299"]
  }
' "$work/out.csv"
