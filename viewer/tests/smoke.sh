#!/bin/sh
# yviewer on a real X server (run under scripts/under-xvfb): the picture on the screen pixel for pixel,
# File -> Print and File -> Exit, a metafile drawn with the suite's fonts as the in-process
# rendering draws it, the "Internal Error" box of a GIF, and the file dialog when no file is
# named, with the exit statuses and the logs each leaves; then the round trip with ydesk:
# Preview starts the viewer, whose File -> Print makes the desk print the file.
# Usage: smoke.sh SUITE_BIN DATA_DIR YDESK_TEST_SUPPORT CGM_DRAW_DRIVER
set -eu
bin=$1
yviewer=$bin/yviewer
data=$2
support=$3
driver=$4
work=$(mktemp -d)
pid=
desk=
# A program left running by a failed step would keep the X server, and the test, alive.
trap 'for p in $pid $desk; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
cd "$work"
# On the X server, whatever platform the other tests run on.
export QT_QPA_PLATFORM=xcb
# The viewer sends standard error to its log or to /dev/null: sanitizer reports go to files.
export LSAN_OPTIONS="suppressions=$support/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$work/sanitizer"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$work/sanitizer"
mkdir home prg wrk
export HOME="$work/home" YDNPRG="$work/prg/" YDNWRK="$work/wrk/"
unset YDESK_DEBUG

fail() {
    echo "FAIL: $*"
    cat "$work"/sanitizer.* 2>/dev/null || true
    exit 1
}

# The first visible window of the process; waits up to 20 s.
window_of() { timeout 20 xdotool search --sync --onlyvisible --pid "$1" | head -n 1; }

# The first visible window whose title is the text (a pattern); waits up to 20 s.
window_named() { timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }

# Keys to a window, which gets the keyboard first (there is no window manager).
keys_to() {
    w=$1
    shift
    timeout 10 xdotool windowfocus --sync "$w" key "$@" || fail "keys $* to window $w"
}

# Opens the File menu of the viewer's window (its title sits at the left of the menu bar),
# waits for the menu to show (a second window of the viewer, whose process is pid) and picks
# an item with the keys given.
file_menu() {
    w=$1
    shift
    xdotool mousemove --window "$w" 20 10 click 1
    i=0
    while [ "$(xdotool search --onlyvisible --pid "$pid" | wc -l)" -lt 2 ] && [ $i -lt 100 ]; do
        sleep 0.1
        i=$((i + 1))
    done
    timeout 10 xdotool key "$@" || fail "keys $* to the menu"
}

# The exit status of the viewer started in the background, in s, once it ends (ended by
# SIGTERM after 20 s); its process id stays in ended.
status_of() {
    (sleep 20 && kill "$1") >/dev/null 2>&1 &
    watchdog=$!
    s=0
    wait "$1" || s=$?
    kill "$watchdog" 2>/dev/null || true
    ended=$1
    pid=
}

# Starts the viewer on a file of the work directory (with the arguments after it): its process
# in pid, its window, named by the file, in win.
open_viewer() {
    "$yviewer" "$@" &
    pid=$!
    win=$(window_named "$1")
    [ -n "$win" ] || fail "no window named $1"
}

# A screenshot of the window in shot.ppm; prints the box of its pixels of the colour given,
# ImageMagick's WxH+X+Y.
colour_box() {
    import -window "$win" shot.ppm
    convert shot.ppm -fill black +opaque "$1" -format "%@" info: 2>/dev/null
}

# --- a TIFF on the screen, Print, Exit ---
cp "$data/marker.tif" "$data/marker.pnm" .
open_viewer marker.tif "$work/trigger"
# The magenta marker pixel is at (5, 7) of the image; it shows once the read is done.
found=
i=0
while [ -z "$found" ] && [ $i -lt 50 ]; do
    box=$(colour_box "#ff00ff")
    case $box in 1x1+*) found=$box ;; *) sleep 0.2 ;; esac
    i=$((i + 1))
done
[ -n "$found" ] || fail "marker not on the screen ($box)"
x=$(echo "$found" | cut -d+ -f2)
y=$(echo "$found" | cut -d+ -f3)
convert shot.ppm -crop "48x32+$((x - 5))+$((y - 7))" +repage crop.ppm
diff=$(compare -metric AE crop.ppm marker.pnm null: 2>&1) || fail "picture differs from tifftopnm's: $diff pixels"
echo "picture at $((x - 5)),$((y - 7)) equals tifftopnm's"

file_menu "$win" Down Return
i=0
while [ ! -e trigger ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
[ -f trigger ] && [ ! -s trigger ] || fail "File -> Print made no empty trigger file within 30 s"
echo "File -> Print made the trigger file"

file_menu "$win" Up Return
status_of $pid
[ "$s" = 0 ] || fail "File -> Exit ended with status $s"
[ ! -e "yviewer_$ended.log" ] || fail "an empty log was left"
echo "File -> Exit: status 0, no log"

# --- a metafile on the screen, with the fonts of the program directory ---
# plot.cgm's background colour, #3c8b6e, is found nowhere else on the screen. The view shows its
# picture while it draws, so the picture is done once it equals the rendering at its size.
cp "$data/plot.cgm" .
# The program directory as ydesk hands it on.
YDNPRG="$bin/"
open_viewer plot.cgm
YDNPRG="$work/prg/"
found=
rendered=
diff=
i=0
while [ -z "$found" ] && [ $i -lt 150 ]; do
    box=$(colour_box "#3c8b6e")
    case $box in
    [1-9]*x[1-9]*+*)
        size=${box%%+*}
        if [ "$size" != "$rendered" ]; then
            YDNPRG="$bin/" HOME="$work" QT_QPA_PLATFORM=offscreen "$driver" plot.cgm "${size%x*}" "${size#*x}" \
                -o render.ppm || fail "the render program failed"
            rendered=$size
        fi
        convert shot.ppm -crop "$box" +repage crop.ppm
        diff=$(compare -metric AE crop.ppm render.ppm null: 2>&1) || true
        if [ "$diff" -le 8 ] 2>/dev/null; then found=$box; fi
        ;;
    esac
    [ -n "$found" ] || sleep 0.2
    i=$((i + 1))
done
[ -n "$found" ] || fail "the picture ($box) differs from the rendering in $diff pixels"
# Its text comes from the fonts: without them (an empty program directory) it is left out.
HOME="$work" QT_QPA_PLATFORM=offscreen "$driver" plot.cgm "${size%x*}" "${size#*x}" -o bare.ppm ||
    fail "the render program failed without fonts"
bare=$(compare -metric AE crop.ppm bare.ppm null: 2>&1) || true
[ "$bare" -gt 100 ] 2>/dev/null || fail "the picture has no text: $bare pixels differ from a drawing without fonts"
echo "metafile at $found: $diff pixels differ from the rendering, $bare from one without fonts"

file_menu "$win" Up Return
status_of $pid
[ "$s" = 0 ] || fail "File -> Exit ended with status $s"
echo "metafile: File -> Exit, status 0"

# --- a GIF: no view for it ---
cp "$data/../../../fileid/tests/data/page.gif" .
"$yviewer" page.gif &
pid=$!
box=$(window_named "Internal Error")
[ -n "$box" ] || fail "no Internal Error box"
keys_to "$box" Return
status_of $pid
[ "$s" = 255 ] || fail "the Internal Error box ended with status $s"
[ -e "yviewer_$ended.log" ] || fail "the log of the internal error is gone"
echo "GIF: Internal Error, status 255, log kept"

# --- no file named: the file dialog, then the error box ---
"$yviewer" &
pid=$!
dialog=$(window_of $pid)
[ -n "$dialog" ] || fail "no file dialog"
keys_to "$dialog" Escape
i=0
error=
while [ -z "$error" ] && [ $i -lt 50 ]; do
    error=$(xdotool search --onlyvisible --pid $pid | grep -v "^$dialog$" | head -n 1) || true
    [ -n "$error" ] || sleep 0.2
    i=$((i + 1))
done
[ -n "$error" ] || fail "no error box after the dialog"
keys_to "$error" Return
status_of $pid
[ "$s" = 255 ] || fail "no file chosen ended with status $s"
[ ! -e "yviewer_$ended.log" ] || fail "an empty log was left"
echo "no file: dialog, error box, status 255"

# --- the round trip: ydesk's Preview, the viewer's File -> Print, the desk's stage ---
# A suite of its own whose printer's only stage records its arguments in the work directory.
desk_root=$work/desk
mkdir "$desk_root" "$desk_root/bin" "$desk_root/locale" "$desk_root/temp" "$desk_root/tmp"
ln -s "$bin/ydesk" "$bin/yviewer" "$support/record-args" "$desk_root/bin/"
cp "$bin/../locale/ydesk.qm" "$desk_root/locale/"
sed 's|%YDNPRG%raster %PARFILE%|%YDNPRG%record-args %FILENAME%|' "$bin/ydesk.reg" > "$desk_root/bin/ydesk.reg"
grep -q 'Path = "%YDNPRG%yviewer %FILENAME% %COOKIE%"' "$desk_root/bin/ydesk.reg" ||
    fail "the sample registry does not start yviewer"
record=$desk_root/temp/record-args.out
TMPDIR=$desk_root/tmp "$desk_root/bin/ydesk" &
desk=$!
deskwin=$(window_named "Yovaro Print")
[ -n "$deskwin" ] || fail "no ydesk window"
# "FileName" and "PreviewButton" sit at fixed places in the desk's window.
timeout 10 xdotool windowfocus --sync "$deskwin" mousemove --window "$deskwin" 250 70 click 1 ||
    fail "no focus on the file name"
xdotool type --delay 5 -- "$work/marker.tif"
xdotool key Return mousemove --window "$deskwin" 295 375 click 1
win=$(window_named "$work/marker.tif")
[ -n "$win" ] || fail "Preview showed no viewer"
pid=$(xdotool getwindowpid "$win")
[ -n "$pid" ] || fail "no process of the viewer's window"
file_menu "$win" Down Return
# The desk looks for the trigger file once a second.
i=0
while ! [ -s "$record" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$record" ] || fail "File -> Print in the viewer printed nothing within 30 s"
[ "$(tr '\0' '\n' < "$record" | sed -n 2p)" = "$work/marker.tif" ] || fail "the stage was not given the file"
! ls "$desk_root"/tmp/ydesk-*/print >/dev/null 2>&1 || fail "the trigger file is still there"
echo "round trip: Preview, File -> Print, the desk's stage got $work/marker.tif"

# The viewer is the desk's child: its end is seen, not waited for (a zombie has ended).
running() {
    case $(ps -o stat= -p "$1") in
    Z* | "") return 1 ;;
    esac
}
file_menu "$win" Up Return
i=0
while running "$pid" && [ $i -lt 200 ]; do sleep 0.1; i=$((i + 1)); done
! running "$pid" || fail "File -> Exit left the viewer running"
pid=
timeout 10 xdotool mousemove --window "$deskwin" 435 375 click 1 || fail "no click on Close"
status_of "$desk"
desk=
[ "$s" = 0 ] || fail "ydesk ended with status $s"

! ls "$work"/sanitizer.* >/dev/null 2>&1 || fail "sanitizer reports"
