# Helpers for driving a Qt program of the suite on a virtual X server, sourced by the smoke
# scripts (bash). A script calls xvfb_start "$@" first: it runs the script again under
# scripts/under-xvfb, with the settings that make screenshots repeatable.
#
#   xvfb_start "$@"                  re-run the calling script under Xvfb (1280x1024x24)
#   xvfb_find_window CAPTION         print the id of the window with exactly this caption
#   xvfb_focus WINDOW                give the window the keyboard focus (there is no window manager)
#   xvfb_click WINDOW X Y            left click at X,Y in the window's own coordinates
#   xvfb_type TEXT / xvfb_key KEY    type a text / press a key (xdotool names: Return, Tab)
#   xvfb_wait SECONDS COMMAND...     poll until the command succeeds; fail after SECONDS
#   xvfb_shot WINDOW FILE [X0,Y0,X1,Y1...]   screenshot of the window, the rectangles masked
#   xvfb_expect_shot WINDOW REF SECONDS [RECT...]
#                                    poll screenshots until one matches the reference; with
#                                    YDN_UPDATE_SHOTS=1 (or --update) the shot becomes REF
#   xvfb_fail MESSAGE                report and end with status 1
#
# Shots are compared with ImageMagick's compare -metric AE -fuzz $XVFB_FUZZ (default 10%),
# allowing $XVFB_MAX_PIXELS (default 20) differing pixels; a failing shot is kept beside the
# reference as <ref>.actual.png.

xvfb_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

xvfb_start() {
  for arg in "$@"; do [ "$arg" = --update ] && export YDN_UPDATE_SHOTS=1; done
  if [ -z "${YDN_UNDER_XVFB:-}" ]; then
    export YDN_UNDER_XVFB=1
    exec "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/under-xvfb" "$0" "$@"
  fi
  # The real X server, whatever a test environment exported; fixed style, no scaling.
  export QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion
  export QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 QT_AUTO_SCREEN_SCALE_FACTOR=0
  unset QT_FONT_DPI
}

xvfb_find_window() {
  timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

xvfb_focus() {
  xdotool windowfocus --sync "$1"
}

xvfb_click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

xvfb_type() {
  xdotool type --delay 5 -- "$1"
}

xvfb_key() {
  xdotool key "$1"
}

xvfb_wait() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

xvfb_shot() {
  local window=$1 file=$2
  shift 2
  import -window "$window" "png:$file" || return 1
  local rect x0 y0 x1 y1
  for rect in "$@"; do
    IFS=, read -r x0 y0 x1 y1 <<<"$rect"
    convert "$file" -fill black -draw "rectangle $x0,$y0 $x1,$y1" "$file" || return 1
  done
}

# The differing pixels of two images, or a large number when they cannot be compared.
xvfb_diff_pixels() {
  local n
  n=$(compare -metric AE -fuzz "${XVFB_FUZZ:-10%}" "$1" "$2" null: 2>&1) || true
  [[ "$n" =~ ^[0-9]+$ ]] && echo "$n" || echo 999999
}

xvfb_expect_shot() {
  local window=$1 ref=$2 seconds=$3
  shift 3
  local end=$((SECONDS + seconds)) n shot
  if [ -n "${YDN_UPDATE_SHOTS:-}" ]; then
    sleep "$seconds"
    xvfb_shot "$window" "$ref" "$@" || xvfb_fail "no screenshot for $ref"
    echo "updated $ref"
    return 0
  fi
  # Shots are taken in a temporary file of this run: the reference is shared by every build
  # that runs the test, and two of them at once must not write over each other's shot.
  shot=$(mktemp "${TMPDIR:-/tmp}/shot-XXXXXX") || xvfb_fail "no temporary file for a shot"
  while :; do
    xvfb_shot "$window" "$shot" "$@" || { rm -f "$shot"; xvfb_fail "no screenshot for $ref"; }
    n=$(xvfb_diff_pixels "$ref" "$shot")
    if [ "$n" -le "${XVFB_MAX_PIXELS:-20}" ]; then
      rm -f "$shot"
      return 0
    fi
    if [ "$SECONDS" -ge "$end" ]; then
      mv "$shot" "$ref.actual.png"
      xvfb_fail "$ref.actual.png differs from $ref in $n pixels"
    fi
    sleep 0.2
  done
}
