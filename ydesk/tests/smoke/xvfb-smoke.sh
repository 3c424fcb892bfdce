#!/usr/bin/env bash
# ydesk on a real X server (Xvfb): the window as drawn, a file typed and printed through the
# sample registry's stages to an RTL job, a size that is no size typed and left for Print, and
# a print asked for by the viewer through the trigger file; Close ends the program with 0 and
# takes the trigger directory with it.
#   xvfb-smoke.sh <build dir> [--update]   (--update makes the reference screenshots anew)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-lib.sh"
xvfb_start "$@"

build=$(cd "$1" && pwd)
src=$(cd "$here/../../.." && pwd)
root=$(mktemp -d "${TMPDIR:-/tmp}/ydn-smoke-XXXXXX")
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

# A suite laid out as installed, with the sample registry (DejaVu Sans at 10 points).
mkdir -p "$root/bin" "$root/locale" "$root/temp" "$root/files" "$root/tmp"
for program in ydesk/ydesk raster/raster tools/applymedia; do
  ln -s "$build/$program" "$root/bin/"
done
ln -s "$src/ydesk/tests/support/record-args" "$root/bin/"
cp "$build/ydesk/locale/ydesk.qm" "$root/locale/"
cp "$src/raster/tests/data/tiff/rgb-lzw.tif" "$root/files/photo.tif"
export TMPDIR=$root/tmp HOME=$root
export LSAN_OPTIONS="suppressions=$src/ydesk/tests/support/lsan.supp:print_suppressions=0"
caption="Yovaro Print"
ref=$here/ref
# Window coordinates inside the fixed layout.
file_name=250,70       # "FileName", 130,60 to 370,80
print_button=75,375    # "PrintButton", 30,365 to 120,385
preview_button=295,375 # "PreviewButton", 250,365 to 340,385
close_button=435,375   # "CloseButton", 390,365 to 480,385
length_field=170,120   # "Length", 130,110 to 210,130
file_name_mask=130,60,370,80

click() { xvfb_click "$window" "${1%,*}" "${1#*,}"; }

start_ydesk() {
  "$root/bin/ydesk" &
  pid=$!
  window=$(xvfb_find_window "$caption")
  [ -n "$window" ] || xvfb_fail "no window \"$caption\""
}

# Close, and the program's own exit status.
close_ydesk() {
  click "$close_button"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || xvfb_fail "ydesk ended with $status"
}

# The RTL job of the request in the work directory, written to its end.
job_done() { grep -aq "@PJL EOJ" "$root/temp/photo.rtl" 2>/dev/null; }

type_file() {
  xvfb_focus "$window"
  click "$file_name"
  xvfb_type "$1"
  xvfb_key Return
}

# Run 1: the fresh window, then a file typed and printed, with the log.
cp "$src/ydesk/ydesk.reg" "$root/bin/ydesk.reg"
YDESK_DEBUG=1 start_ydesk
xvfb_expect_shot "$window" "$ref/fresh.png" 10
type_file "$root/files/photo.tif"
click "$print_button"
xvfb_wait 30 job_done || xvfb_fail "no RTL job"
xvfb_expect_shot "$window" "$ref/printed.png" 10 "$file_name_mask"
grep -q "^for key " "$root/temp/ydesk.log" || xvfb_fail "no \"for key\" line in the log"
grep -q "^exec: " "$root/temp/ydesk.log" || xvfb_fail "no \"exec:\" line in the log"

# 1e400 typed into Length and Print clicked (the button takes the focus first): the request
# goes with the size shown before, never with an infinite one.
size_line() { grep "^rtl_size" "$root/temp/photo.par"; }
size=$(size_line) || xvfb_fail "no rtl_size line in the parameter file"
rm "$root/temp/photo.rtl"
click "$length_field"
xvfb_key ctrl+a
xvfb_type 1e400
click "$print_button"
xvfb_wait 30 job_done || xvfb_fail "no RTL job after 1e400"
[ "$(size_line)" = "$size" ] || xvfb_fail "1e400 reached the request: $(size_line)"
close_ydesk
rm "$root/temp/photo.rtl"

# Run 2: Preview starts the stand-in viewer, which is handed the trigger file; creating it
# prints the file again.
sed 's|^Viewer .*|Viewer { Path = "%YDNPRG%record-args %FILENAME% %COOKIE%"; }|' \
  "$src/ydesk/ydesk.reg" > "$root/bin/ydesk.reg"
start_ydesk
type_file "$root/files/photo.tif"
click "$preview_button"
xvfb_wait 10 test -s "$root/temp/record-args.out" || xvfb_fail "the viewer did not start"
# The record's fields end with NUL bytes: the count, FILENAME, COOKIE, ...
cookie=$(tr '\0' '\n' < "$root/temp/record-args.out" | sed -n 3p)
[ "$(tr '\0' '\n' < "$root/temp/record-args.out" | sed -n 2p)" = "$root/files/photo.tif" ] ||
  xvfb_fail "the viewer was not given the file"
case $cookie in "$root/tmp/"*/print) ;; *) xvfb_fail "unexpected trigger file $cookie" ;; esac
: > "$cookie"
xvfb_wait 30 job_done || xvfb_fail "the trigger printed nothing"
close_ydesk
[ ! -e "$(dirname "$cookie")" ] || xvfb_fail "the trigger directory is still there"
echo "ydesk under Xvfb: ok"
