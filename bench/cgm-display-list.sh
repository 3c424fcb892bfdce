#!/bin/sh
# Time per primitive of the CGM display list (AddToArray) and of attribute sharing (HashIt) from
# 10,000 to 1,000,000 primitives, with 1, 1,000 and one distinct line record per primitive, each
# beside its standard-library peer (bench/cgm_display_list.cpp, Google Benchmark). Prints the
# medians of the repetitions, the ratio of each to its peer, and for each series the ratio of the
# time per primitive at 1,000,000 to that at 10,000 (flat: near 1).
# Usage: bench/cgm-display-list.sh RELEASE_BUILD_DIR [REPETITIONS]   (REPETITIONS default 7)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/common.sh"
bench_start 7 "$@"

cmake --build "$build" --target cgm >/dev/null
${CXX:-g++} -std=c++20 -O2 -I"$here" "$here/bench/cgm_display_list.cpp" "$build/cgm/libcgm.a" -lbenchmark -lpthread \
  -o "$work/cgm_display_list"
# Freed memory stays with the process (no trimming, no separate mappings), so that the first touch
# of fresh pages, which costs the kernel the same per byte whatever the data structure and varies
# wildly between machines, is left out after the first repetition.
GLIBC_TUNABLES=glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=68719476736 \
"$work/cgm_display_list" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null > "$work/out.csv"
awk -F, '
  /_median"?,/ {
    name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
    series = name; sub(/\/.*/, "", series)
    rest = name; sub(/^[^\/]*/, "", rest)
    ns[series rest] = $NF
    order[++k] = series rest
  }
  END {
    peer["AddToArray"] = "VectorPeer"; peer["HashIt"] = "UnorderedMapPeer"
    for (i = 1; i <= k; ++i) {
      name = order[i]; series = name; sub(/\/.*/, "", series); rest = name; sub(/^[^\/]*/, "", rest)
      if (!(series in peer)) continue
      p = peer[series] rest
      printf "%-22s %7.1f ns per primitive   %-26s %7.1f   ratio %.2f\n", name, ns[name], p, ns[p], ns[name] / ns[p]
      if (rest ~ /^\/1000000/) {
        small = rest; sub(/^\/1000000/, "/10000", small)
        flat[name] = sprintf("%-22s 1,000,000 / 10,000: %.2f (peer %.2f)", series small "..", ns[name] / ns[series small], ns[p] / ns[peer[series] small])
      }
    }
    for (f in flat) print flat[f]
  }
' "$work/out.csv"
