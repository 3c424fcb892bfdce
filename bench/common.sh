# Pieces the benchmark scripts share; sourced, not run.

# The arguments every benchmark takes, the build folder ($build) and how many runs ($runs,
# DEFAULT_RUNS when not given), and a scratch folder ($work) removed when the script ends.
# Usage: bench_start DEFAULT_RUNS "$@"
bench_start() {
    runs=${3:-$1}
    build=$(cd "${2:?usage: $0 BUILD_DIR [RUNS]}" && pwd)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

# The medians over `runs` runs of a command of the first COLUMNS figures of the last line it
# prints (what it reports before that line is passed over), on one line.
# Usage: run_medians COLUMNS COMMAND...
run_medians() {
    columns=$1
    shift
    : > runs.txt
    i=0
    while [ "$i" -lt "$runs" ]; do "$@" | tail -n 1 >> runs.txt; i=$((i + 1)); done
    for column in $(seq "$columns"); do
        cut -d' ' -f"$column" runs.txt | sort -g | sed -n "$(((runs + 1) / 2))p"
    done | paste -s -d' '
}

# The 600 dpi E-size drawing-like sheet (20400 x 26400 bilevel, Group 4 in a single strip) as the
# TIFF file $1: a framed cell with a caption ($2, if given) and a cross, repeated over the sheet.
make_e_size_sheet() {
    pbmtext -builtin fixed "${2:-E-SIZE SHEET, GROUP 4 TO ADAPTIVE RTL}" > caption.pbm
    pbmmake -white 846 596 | pamcomp -xoff=30 -yoff=30 caption.pbm - \
      | pnmpad -black -left=2 -right=2 -top=2 -bottom=2 > cell.pbm
    pnmtile 20400 26400 cell.pbm | pamtotiff -g4 -rowsperstrip=26400 > "$1" 2>/dev/null
    rm caption.pbm cell.pbm
}

# Runs a command n times; prints the median wall time and the largest peak memory.
# Usage: measure LABEL N COMMAND...
measure() {
    label=$1
    n=$2
    shift 2
    : > times.txt
    i=0
    while [ "$i" -lt "$n" ]; do
        /usr/bin/time -f "%e %M" -o time.log "$@" > /dev/null 2> err.log || { cat err.log time.log; exit 1; }
        tail -n 1 time.log >> times.txt
        i=$((i + 1))
    done
    sort -n times.txt | awk -v label="$label" -v n="$n" '
        { t[NR] = $1; if ($2 > peak) peak = $2 }
        END { printf "%s: median %.2f s of %d (%.2f to %.2f), peak %d KB\n", label, t[int((NR + 1) / 2)], n, t[1], t[NR], peak }'
}

# Builds bench/read_rows.cpp (or bench/$4.cpp) against the viewer build of the raster library of
# the release build folder $2 (with the CGM writer it links) as the program $3 ($1: the suite's
# folder).
build_read_rows() {
    cmake --build "$2" --target raster_viewer >/dev/null
    ${CXX:-g++} -std=c++20 -O2 -DYDN_VIEWER_BUILD=1 -I"$1/raster" "$1/bench/${4:-read_rows}.cpp" \
      "$2/raster/libraster_viewer.a" "$2/cgm/writer/libcgm_writer.a" "$2/raster/libraster_freadnswap.a" \
      "$2/common/libydn_common.a" \
      -ltiff -ljpeg -lnetpbm -o "$3"
}
