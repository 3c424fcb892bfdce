#!/bin/sh
# Makes the seed corpus of every fuzz target (<target>/corpus/): fixtures of the suite's tests
# (each made by third-party encoders, see the make-fixtures.sh beside them), a few more files
# from the same tools, byte builds of the binary formats no tool writes, hand-written text
# files of the suite's own text formats, and separation raster files written by the viewer
# build's writer (the runner of the test build, RASTER_VIEWER_RUN). The results are committed;
# scripts/fuzz never runs this script.
set -eu
cd "$(dirname "$0")"
raster=../raster/tests/data
cgm=../cgm/tests/data
fileid=../fileid/tests/data
viewer_run=$(realpath "${RASTER_VIEWER_RUN:-../build/test/raster/tests/raster_viewer_run}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for t in parfile rtl_request gamma plotter_config tiff jpeg cals hmr yov_raster g4 identify fileid registry ini cgm cgm_ident cgm_fonts cgmdraw; do
  rm -rf "$t/corpus"
  mkdir -p "$t/corpus"
done

# --- raster readers ---
for f in bw-black-g4 bw-white-g3 bw-white-g4-lsb bw-white-tiles bw-black-tiles grey-lzw grey-white-zip \
         grey4 palette2 palette4 palette8 rgb-separate rgb-separate-tiles rgba rgba-separate ycbcr; do
  cp "$raster/tiff/$f.tif" tiff/corpus/
done
/usr/bin/convert -size 13x7 gradient:cyan-yellow -colorspace CMYK -depth 8 -compress none tiff/corpus/cmyk.tif
# A multi-plot file: the plot to read is named in the first directory's description.
/usr/bin/convert -size 9x5 xc:white -fill black -draw "line 0,0 8,4" -monochrome "$tmp/a.pbm"
/usr/bin/convert -size 9x5 xc:black -monochrome "$tmp/b.pbm"
/usr/bin/convert "$tmp/a.pbm" "$tmp/b.pbm" -compress group4 tiff/corpus/plots.tif
tiffset -s 305 KRVA tiff/corpus/plots.tif
tiffset -s 270 "Images=2 Plot=2" tiff/corpus/plots.tif

# Headers that claim more than their data or than 32 bits hold (the cases of the engine's
# hardening tests): the reader refuses them at open, and fuzzing starts from those paths.
python3 - tiff/corpus <<'PY'
import struct, sys
def tiff(fields, data):
    out = bytearray(b'II*\0') + struct.pack('<I', 8 + len(data)) + data
    tail = len(out) + 2 + 12 * len(fields) + 4
    values = bytearray()
    out += struct.pack('<H', len(fields))
    for tag, kind, vals in fields:
        raw = b''.join(struct.pack('<H' if kind == 3 else '<I', v) for v in vals)
        out += struct.pack('<HHI', tag, kind, len(vals))
        if len(raw) <= 4:
            out += raw.ljust(4, b'\0')
        else:
            out += struct.pack('<I', tail + len(values))
            values += raw
    return bytes(out + b'\0\0\0\0' + values)
zeros = bytes([0x81, 0])
def rgb(width, rows, samples, planar):
    data, strips = zeros * 4, samples if planar == 2 else 1
    return tiff([(256, 4, [width]), (257, 4, [rows]), (258, 3, [8] * samples), (259, 3, [32773]), (262, 3, [2]),
                 (273, 4, [8] * strips), (277, 3, [samples]), (278, 4, [rows]), (279, 4, [len(data)] * strips),
                 (284, 3, [planar])], data)
tiles = tiff([(256, 4, [64]), (257, 4, [16]), (258, 3, [8]), (259, 3, [32773]), (262, 3, [1]), (277, 3, [1]),
              (322, 4, [64]), (323, 4, [1 << 20]), (324, 4, [8]), (325, 4, [16])], zeros * 8)
past = tiff([(256, 4, [4000]), (257, 4, [4000]), (258, 3, [8]), (259, 3, [1]), (262, 3, [1]), (273, 4, [8] * 40),
             (277, 3, [1]), (278, 4, [100]), (279, 4, [400000] * 40)], bytes(64))
for name, b in [('wide-rgb', rgb(1431655766, 3, 3, 1)), ('wide-rgba', rgb((1 << 30) + 1, 3, 4, 1)),
                ('wide-separate', rgb(1 << 31, 2, 3, 2)), ('separate-claim', rgb(400000, 800, 3, 2)),
                ('long-tiles', tiles), ('past-the-end', past)]:
    open(sys.argv[1] + '/' + name + '.tif', 'wb').write(b)
PY

cp "$raster"/jpeg-grey.jpg "$raster"/jpeg-rgb.jpg "$raster"/jpeg-cmyk.jpg "$raster"/jpeg-ycc.jpg jpeg/corpus/
/usr/bin/convert -size 11x9 gradient:red-blue -depth 8 "$tmp/j.ppm"
cjpeg -progressive -restart 1 "$tmp/j.ppm" > jpeg/corpus/progressive.jpg
# Arithmetic coding, progressive and one scan a component.
cjpeg -progressive -arithmetic -restart 1 "$tmp/j.ppm" > jpeg/corpus/arithmetic.jpg
printf '0;\n1;\n2;\n' > "$tmp/components.scans"
cjpeg -arithmetic -scans "$tmp/components.scans" "$tmp/j.ppm" > jpeg/corpus/arithmetic-components.jpg

cp "$raster"/g4-varied.cal "$raster"/g4-wide.cal "$raster"/id.cal cals/corpus/

# HMR rasters as the tests' byte builder writes them (raster/tests/tiff_bytes.cpp): a TIFF
# directory at 8 (the image in one uncompressed strip at 400), the HMR private directory at 200
# with the origins and pixel sizes (doubles at 300) and the padding rows.
python3 - hmr/corpus <<'PY'
import struct, sys
def hmr(order, width, length, padding, bits):
    row = (width * bits + 7) // 8
    b = bytearray(400 + row * length)
    o = '<' if order == b'II' else '>'
    b[0:8] = struct.pack(o + '2sHI', order, 42, 8)
    def entry(at, tag, kind, value):
        field = struct.pack(o + 'HH', value, 0) if kind == 3 else struct.pack(o + 'I', value)
        b[at:at + 12] = struct.pack(o + 'HHI', tag, kind, 1) + field
    tags = [(256, 3, width), (257, 4, length), (258, 3, bits), (259, 3, 1), (262, 3, 1), (273, 4, 400),
            (277, 3, 1), (278, 4, length), (279, 4, row * length), (34460, 4, 200)]
    struct.pack_into(o + 'H', b, 8, len(tags))
    for i, t in enumerate(tags):
        entry(10 + 12 * i, *t)
    struct.pack_into(o + 'H', b, 200, 5)
    for i in range(4):
        entry(202 + 12 * i, 31101 + i, 12, 300 + 8 * i)
    entry(250, 31130, 4, padding)
    struct.pack_into(o + '4d', b, 300, 1000.5, -20.25, 0.5, 0.75)
    for y in range(length):
        for x in range(row):
            b[400 + y * row + x] = (x * 7 + y * 3) % 256
    return b
for name, args in {'grey-ii.tif': (b'II', 16, 40, 8, 8), 'grey-mm.tif': (b'MM', 9, 30, 29, 8),
                   'bilevel-ii.tif': (b'II', 20, 10, 3, 1)}.items():
    open(sys.argv[1] + '/' + name, 'wb').write(hmr(*args))
PY

# Group 4 target input: bit order byte (1 least significant bit first), width (big-endian), data.
frame() { printf "\\$(printf %03o "$1")\\$(printf %03o $(($2 / 256)))\\$(printf %03o $(($2 % 256)))"; }
{ frame 0 101; tail -c +2049 "$raster/g4-varied.cal"; } > g4/corpus/varied-msb
{ frame 0 2700; tail -c +2049 "$raster/g4-wide.cal"; } > g4/corpus/wide-msb
{ frame 1 101; cat "$raster/g4-varied-lsb.g4"; } > g4/corpus/varied-lsb
{ frame 1 2700; cat "$raster/g4-wide-lsb.g4"; } > g4/corpus/wide-lsb

# Separation raster target input: the header's first record (256 bytes), then a plane file.
# Written by the viewer build's writer from fixtures: raw and compressed, black alone,
# composite black and the planes of an RGB image screened by error diffusion.
mkdir "$tmp/yov"
yov() {  # seed name, fixture, plane file, configuration word 11 (2: compressed), keywords
  python3 - "$tmp/yov/PLOTTER.cfg" "$4" <<'PY'
import struct, sys
b = bytearray(2816)
struct.pack_into('>12i', b, 0, 0, 2, 300, 1331, 180000, 0, 0, 0, 0, 0, 21, int(sys.argv[2]))
open(sys.argv[1], 'wb').write(b)
PY
  printf 'metafile = %s\noutput_format = yov_raster\n%b' "$(realpath "$2")" "$5" > "$tmp/yov/request.par"
  (cd "$tmp/yov" && YDNPRG="$tmp/yov/" YDNWRK="$tmp/yov/" "$viewer_run" request.par -s)
  { head -c 256 "$tmp/yov/request.xsp"; cat "$tmp/yov/request$3"; } > "yov_raster/corpus/$1"
  rm -f "$tmp"/yov/request.*
}
yov black-raw "$raster/tiff/bw-black-g4.tif" .rsb 1 'true_black = yes\n'
yov black-compressed "$raster/tiff/bw-black-g4.tif" .rsb 2 'true_black = yes\n'
yov composite-compressed "$raster/tiff/bw-white-none.tif" .rsc 2 ''
yov rgb-fs-compressed "$raster/tiff/rgb-separate.tif" .rsm 2 'dither_mode = fs\ntrue_black = yes\n'
yov rgb-raw "$raster/tiff/rgb-separate.tif" .rsy 1 ''

# --- identification ---
for f in id.tif id-be.tif id.jpg id.bmp id.sgi id.ras id.xwd id.gif id.pcx id.cal id.tga; do
  cp "$raster/$f" identify/corpus/
done
# An HMR raster: a TIFF directory with width, length and the HMR information offset, whose
# private directory holds the origins and pixel sizes (doubles) and the padding.
python3 - identify/corpus/hmr.tif <<'PY'
import struct, sys
b = bytearray(400)
b[0:8] = struct.pack('<2sHI', b'II', 42, 8)
def entry(at, tag, kind, value):
    b[at:at + 12] = struct.pack('<HHI', tag, kind, 1) + (struct.pack('<HH', value, 0) if kind == 3 else struct.pack('<I', value))
struct.pack_into('<H', b, 8, 3)
entry(10, 256, 3, 100)
entry(22, 257, 4, 50)
entry(34, 34460, 4, 200)
struct.pack_into('<H', b, 200, 5)
for i in range(4):
    entry(202 + 12 * i, 31101 + i, 12, 300 + 8 * i)
entry(250, 31130, 4, 8)
struct.pack_into('<4d', b, 300, 1000.5, -20.25, 0.5, 0.75)
open(sys.argv[1], 'wb').write(b)
PY

for f in res-inch.tif g4.tif density-inch.jpg plain.gif gif87.gif im.xwd im.sun netpbm.sgi windows.bmp \
         os2.bmp im.pcx im.cal plot1.hpgl plot2.hpgl plot.pcl pnmtops.ps; do
  cp "$fileid/$f" fileid/corpus/
done

# --- plotter files ---
# A configuration record as the job-submission program writes it: twelve big-endian words,
# then length-prefixed texts of one character to four bytes at 1024, 2048, 2304, 2560 and
# 2816; and one with the optional sixth text at 3072.
python3 - plotter_config/corpus <<'PY'
import struct, sys
def record(words, texts, size):
    b = bytearray(size)
    struct.pack_into('>12i', b, 0, *words)
    for offset, text in texts:
        struct.pack_into('>i', b, offset, len(text))
        for i, c in enumerate(text):
            struct.pack_into('>I', b, offset + 4 + 4 * i, ord(c))
    return b
fields = [(1024, 'DJ5000'), (2048, 'A0'), (2304, 'plot1'), (2560, 'roll')]
open(sys.argv[1] + '/ydesk.cfg', 'wb').write(record([0, 3, 600, 4200, 180000, 0, 1, 600, 5, 3, 21, 0], fields, 2816))
open(sys.argv[1] + '/full.cfg', 'wb').write(
    record([0, 1, 300, 1331, 90000, 0, 2, 300, 7, 1, 4, 1], fields + [(2816, 'e'), (3072, 'f')], 3100))
PY

printf '# default gamma per plotter make: make, gamma up to 390 dpi, gamma above\n0 2.0 2.5\n1 2.2 2.6\n2 1.8\n\n3 0 0\n' \
  > gamma/corpus/gamma.dft

# --- request parameter files, as the job-submission program writes them ---
printf '%s\n' 'metafile = picture.tif' 'input_format = tiff' 'output_format = rtl' 'rotate_angle = 90' \
  'mirror_flag = yes' 'scale_factor = (1.5, 2)' 'size = 10.0 8.5' 'gamma_flag = yes' 'gamma_value = 2.2' \
  'rgbmax = (250, 240, 230)' 'rgbmin = 5 6 7' 'foreground_color = (0,0,0)' 'background_color = (255,255,255)' \
  'translucent_indices = 0,5-7' 'transparent_indices = 3' 'sharpen = 2' 'label = "plot of the day"' \
  'tiles = (1, 4)' 'rtl_size = (36.0, 48.0)' 'rtl_dpi = 300' 'write_rtl_to_stdout = no' \
  'output_filename = "/tmp/out.rtl"' 'quantizer = median' 'dither_mode = 1' > parfile/corpus/tiff.par
printf '%s\n' 'metafile="picture.cal"' 'input_format=cals' 'output_format=scanbuffer' 'mono_flag=1' \
  'monomax=200' 'monomin=10' 'copies=2' 'expand_type=8' 'unknown_key = anything' > parfile/corpus/cals.par

# --- conversions under a request: a first byte of 0 (even) converts the bilevel image, 1 (odd)
# the RGB one; each seed holds one keyword with a typical value, and two hold them all ---
n=0
while IFS= read -r line; do
  printf '%d%s\n' $((n % 2)) "$line" > "rtl_request/corpus/$(printf '%02d' $n)-${line%% *}"
  n=$((n + 1))
done <<'LINES'
scan_length = 64
montage_output = yes
expand_type = 8
mono_flag = yes
monochrome = no
true_black = yes
gamma_flag = yes
gamma_value = 2.2
saturation = 0.5
rgb_scale = (1.0, 0.9, 1.1)
brightness = 60
contrast = 40
mirror_flag = yes
copies = 2
rotate_angle = 100
buffer_max = 0
scale_factor = (1.5, 2)
size = 10.0 8.5
use_orientation = yes
use_resolution = yes
keep = yes
create_xsp = no
rgbmax = (250, 240, 230)
rgbmin = 5 6 7
monomax = 200
monomin = 10
foreground_color = (255,0,0)
background_color = (0,0,255)
output_compression = adaptive
quantizer = slow_median
create_metric_cgm = yes
invert = yes
label = "plot of the day"
frame_number = 2
pcl_rgb = yes
pcl_best_fit = no
scale_mode = interpolated
dither_mode = fs
sharpen = 0.5
translucent_indices = {50:1-10}
transparent_indices = 0,5-7
rtl_size = (36.0, 48.0)
rtl_scale = 2 3
rtl_dpi = 600
print_mode = best
write_rtl_to_stdout = no
rtl_plotter_model = hp_designjet_cp
max_color = 200
tiles = (1, 4)
tmpfile = aspect.tmp
LINES
for image in 0 1; do
  { printf '%d' $image; cat rtl_request/corpus/[0-9]*-* | cut -c2-; } > "rtl_request/corpus/all-$image"
done

# --- registry and ini files ---
cp ../foundation/tests/data/roundtrip.reg registry/corpus/
printf '%s\n' 'Printers { Plotter1 { Model = DJ5000; } }' 'Settings { :include :ini "settings.ini"; }' \
  'Help :include :properties "help.properties";' > registry/corpus/include.reg
printf '%s\n' '; plotter settings' '[General]' 'Name = DJ5000' 'Title = "Large format"' '' '[Colors]' \
  'Color_0 = 255 255 255' 'Color_1=0 0 0' 'broken line' '[Empty]' > ini/corpus/settings.ini

# --- CGM metafiles: GNU plotutils' output in both byte orders, the clear-text encoding, and the
# suite's own writer's metafiles (every element, and the raster output) ---
for t in cgm cgm_ident; do
  cp "$cgm"/*.cgm "$cgm"/seeds/*.cgm $t/corpus/
done
# What plotutils never writes: a defaults replacement, odd partitions, an escape -100 (banded),
# metric scaling with a 64-bit factor, real VDC at 64 bits and 32-bit integer VDC.
python3 - cgm/corpus/built.cgm cgm/corpus/cells.cgm cgm/corpus/traces.cgm cgm/corpus/long-cells.cgm <<'PY'
import struct, sys
def element(c, i, p=b'', parts=None):
    if parts is None and len(p) < 31:
        out = struct.pack('>H', c << 12 | i << 5 | len(p)) + p
    else:
        parts = parts or [len(p)]
        out, at = struct.pack('>H', c << 12 | i << 5 | 31), 0
        for k, n in enumerate(parts):
            out += struct.pack('>H', n | (0x8000 if k + 1 < len(parts) else 0)) + p[at:at + n]
            at += n
    return out + (b'\0' if len(p) % 2 else b'')
def s16(*v): return struct.pack('>%dh' % len(v), *v)
mdr = element(3, 1, s16(32)) + element(2, 6, struct.pack('>4i', 0, 0, 70000, 5000)) + element(5, 3, s16(0, 2))
picture = element(0, 3, b'\x01p') + element(2, 1, s16(1) + struct.pack('>d', 0.5)) + element(0, 4) + \
    element(4, 1, struct.pack('>8i', 0, 0, 10, 10, 20, 0, 30, 30), [5, 0, 27]) + element(0, 5)
real = element(1, 3, s16(1)) + element(3, 2, s16(0, 12, 52)) + element(0, 3, b'\x01r') + \
    element(2, 6, struct.pack('>4d', 0, 0, 1.5, 1)) + element(0, 4) + element(0, 5)
f = element(0, 1, b'\x01b') + element(1, 12, mdr) + element(1, 13, b'\x05Times\x09Helvetica') + \
    element(6, 1, s16(-100)) + picture * 3 + real + element(0, 2)
open(sys.argv[1], 'wb').write(f)

# Cell arrays (packed and run-length rows at 1, 4 and 8 bits, a skewed one, one in partitions
# that split its rows) and seismic traces (a CGM+ trace display and its traces with colour
# indexes, PIP escapes, a trace group and PIP traces): no tool writes either.
def f32(*v): return struct.pack('>%df' % len(v), *v)
def string(b): return bytes([len(b)]) + b
def metafile(descriptor, body):
    return element(0, 1, b'\x01t') + descriptor + element(0, 3, b'\x01p') + \
        element(2, 6, s16(0, 0, 1000, 1000)) + element(0, 4) + body + element(0, 5) + element(0, 2)
def cells(p, q, r, nx, ny, precision, mode, rows, parts=None):
    return element(4, 9, s16(*p, *q, *r, nx, ny, precision, mode) + rows, parts)
body = cells((0, 0), (40, 20), (40, 0), 4, 2, 8, 1, bytes(range(1, 9))) + \
    cells((0, 100), (100, 130), (100, 100), 10, 3, 1, 1, b'\xa5\x40\xff\xc0\x0f\x00') + \
    cells((200, 0), (270, 10), (270, 0), 7, 1, 4, 0, b'\x00\x05\x30\x00\x29\x00') + \
    cells((300, 300), (330, 330), (320, 305), 2, 2, 8, 1, b'\x01\x02\x03\x04') + \
    cells((0, 500), (160, 660), (160, 500), 16, 16, 8, 1, bytes(range(256)), [33, 101, 138])
open(sys.argv[2], 'wb').write(metafile(b'', body))
def member(t, values, fmt='>%dh'):
    return s16(t, len(values) // 3 if t == 3 else len(values)) + struct.pack(fmt % len(values), *values)
def escape(i, record): return element(6, 1, s16(i) + string(record))
display = s16(-4, 10, 20, 1, 0, 0, 1, 0, 1, 0) + f32(2, 100, 4, 0, 1, 1) + s16(1 | 32, 4, 3) + \
    f32(0.5, 0.5) + s16(0, 2, 3, 1)
traces = element(4, 10, display) + b''.join(
    element(4, 10, s16(-5, 16384 >> k, 5, -k, -1, 3, 7)) for k in range(3))
pip = member(6, [7]) + member(12, [2.0], '>%df') + member(9, [1, -4, 2]) + member(2, [1, 2, 3], '>%dB') + \
    member(3, [17, 34, 51, 0, 0, 0, 255, 255, 255], '>%dB')
traces += escape(-3000, member(16, [1, 0, 0, 2])) + escape(-3001, member(12, [3.0, 0.5], '>%df')) + \
    escape(-3002, member(6, [1, 2, 4])) + escape(-3023, member(6, [1])) + \
    escape(-3040, b''.join(member(6, [v]) for v in (7, 0, 0, 0, 0))) + \
    element(4, 10, s16(-3000, 1, 100, 200) + string(pip)) + escape(-3041, b'') + \
    element(4, 10, s16(-3000, 1, 300, 200) + string(pip))
open(sys.argv[3], 'wb').write(metafile(element(1, 5, s16(0, 9, 23)), traces))

# Long-form elements in long partition chains, of odd lengths that split values and rows: a
# run-length cell array of 200 x 160 cells, a skewed packed one at 4 bits, a polyline of 3000
# points; then a picture of direct colour with an RGB cell array.
def chain(n, size): return [size] * (n // size) + ([n % size] if n % size else [])
runs = b''
for r in range(160):
    row, x = b'', 0
    while x < 200:
        n = min(1 + (r * 7 + x * 3) % 23, 200 - x)
        row += s16(n) + bytes([(r + x) % 16])
        x += n
    runs += row + (b'\0' if len(row) % 2 else b'')
long_runs = s16(0, 0, 1000, 800, 1000, 0, 200, 160, 8, 0) + runs
packed = b''.join(bytes(((r + 2 * i) % 16) << 4 | (r + 2 * i + 1) % 16 for i in range(60)) for r in range(100))
skewed = s16(100, 100, 700, 900, 900, 300, 120, 100, 4, 1) + packed
line = s16(*[v for k in range(3000) for v in (k % 1000, (k * 37) % 1000)])
body = element(4, 9, long_runs, chain(len(long_runs), 257)) + element(4, 9, skewed, chain(len(skewed), 1001)) + \
    element(4, 1, line, chain(len(line), 511))
rgb = s16(0, 0, 640, 640, 640, 0, 64, 64, 8, 1) + bytes((x * 4, y * 4, (x + y) * 2)[c] for y in range(64)
                                                      for x in range(64) for c in range(3))
direct = element(0, 3, b'\x01q') + element(2, 2, s16(1)) + element(2, 6, s16(0, 0, 1000, 1000)) + element(0, 4) + \
    element(4, 9, rgb, chain(len(rgb), 3001)) + element(0, 5)
long_file = metafile(b'', body)
open(sys.argv[4], 'wb').write(long_file[:-2] + direct + long_file[-2:])
PY
cp cgm/corpus/built.cgm cgm/corpus/long-cells.cgm cgm_ident/corpus/
# CGM drawing with Qt: plotutils' drawings of every kind, the suite's writer's, cell arrays, traces.
cp "$cgm"/graph-v1.cgm "$cgm"/graph-v3-swab.cgm "$cgm"/pic-v1.cgm "$cgm"/pic-v3.cgm "$cgm"/two-pictures.cgm \
  "$cgm"/pixels/marks-v1.cgm "$cgm"/pixels/shapes-v3.cgm ../viewer/tests/cgm_draw/data/wave-v3.cgm cgmdraw/corpus/
cp cgm/corpus/built.cgm cgm/corpus/cells.cgm cgm/corpus/traces.cgm cgm/corpus/long-cells.cgm \
  cgm/corpus/every-element.cgm cgm/corpus/rgb.cgm cgmdraw/corpus/
# Wide polylines in plotutils' cycle of dash styles, which go into the images in pieces.
printf '0 %d\n1 %d\n2 %d\n3 %d\n\n' 0 3 1 4 1 4 2 5 2 5 3 6 3 6 4 7 4 7 5 8 | graph -T cgm -W 0.012 \
  > cgmdraw/corpus/wide-dashes.cgm
# --- stroke-font catalogue: a first byte of 0 makes the rest the cache, 1 font.aliases, 2 a
# font file; the fonts come from a build's font directory (target cgm_font_dir) ---
fonts=${YDN_FONT_DIR:-../build/test/fonts}
[ -f "$fonts/yfont15021.font" ] || { echo "$0: no built fonts in $fonts" >&2; exit 1; }
{ printf '\000'; printf '%s\n' '%Available Fonts' 'Hershey:Simplex_Roman' 'HERSHEY:SIMPLEXROMAN' 15021 \
    'Hershey:Serif_Roman' 'HERSHEY:SERIFROMAN' 15006 '%Font Aliases' 'Helvetica' 'HELVETICA' \
    'Hershey:Simplex_Roman' 'HERSHEY:SIMPLEXROMAN' 'Times-Roman' 'TIMES-ROMAN' 'Hershey:Serif_Roman' \
    'HERSHEY:SERIFROMAN' '%Alias Name Reconciliation' 0 2147483647 1 2147483647; } > cgm_fonts/corpus/cache
{ printf '\001'; cat ../cgm/fonts/font.aliases; } > cgm_fonts/corpus/aliases
for n in 15021 15002; do
  { printf '\002'; cat "$fonts/yfont$n.font"; } > cgm_fonts/corpus/font$n
done
# --- workstation raster readers of the viewer build (xwd, sun, landmark, sgi) ---
for t in xwd sun landmark sgi; do
  rm -rf "$t/corpus"
  mkdir -p "$t/corpus"
done
for f in pseudo direct bitmap im24 pseudo-le direct-le; do cp "$raster/xwd/$f.xwd" xwd/corpus/; done
for f in bw-std bw-rle few-std few-rle rgb-rle rgb-32 im-rgb im-alpha; do cp "$raster/sun/$f.ras" sun/corpus/; done
for f in verbatim rle rle16 im-alpha rle-le verbatim16-le; do cp "$raster/sgi/$f.sgi" sgi/corpus/; done
# Landmark files laid out as the tests' byte builder writes them
# (raster/tests/workstation_readers_test.cpp): a 20-byte header with the frame count, then per frame a 10-byte header (width and height
# little-endian at 6 and 8), red, green and blue tables of 256 16-bit entries, and the lines.
python3 - landmark/corpus <<'PY'
import struct, sys
def landmark(frames, count):
    b = bytearray(20)
    struct.pack_into('<h', b, 2, count)
    for width, height, seed in frames:
        b += struct.pack('<6xHH', width, height)
        for k in range(3):
            b += b''.join(struct.pack('<BB', (i * (k + 3) + seed) % 256, 0x5A) for i in range(256))
        b += bytes((x * 3 + y * 11 + seed) % 256 for y in range(height) for x in range(width))
    return b
open(sys.argv[1] + '/three.lmr', 'wb').write(landmark([(9, 4, 1), (5, 3, 40), (3, 2, 90)], 3))
open(sys.argv[1] + '/one.lmr', 'wb').write(landmark([(17, 6, 7)], 1))
PY
# --- the viewer build's GIF, BMP, Targa and PCX readers: the tests' fixtures of every kind ---
for t in gif bmp tga pcx; do
  rm -rf "$t/corpus"
  mkdir -p "$t/corpus"
  cp "$raster/$t"/*."$t" "$t/corpus/"
done

# --- Intergraph and Autotrol rasters: the files the raster tests build from their fixtures
# (raster/tests/built_files.cpp); and for every reader that sizes its work from a header, files
# whose headers claim what their data cannot fill (raster/tests/reader_claims.cpp), which the
# reader refuses at open. Both written out by a test build's write_built_files ---
writer=${YDN_BUILD_DIR:-../build/test}/raster/tests/write_built_files
[ -x "$writer" ] || { echo "$0: no $writer (build target write_built_files)" >&2; exit 1; }
for t in intergraph autotrol; do
  rm -rf "$t/corpus"
  mkdir -p "$t/corpus"
done
"$writer" "$raster/" ./
