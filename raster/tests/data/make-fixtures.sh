#!/bin/sh
# Makes the small fixture files of the raster tests with third-party encoders
# (ImageMagick, netpbm, libtiff tools, libjpeg-turbo). Run from this folder; the results are
# committed so the tests do not need the tools.
set -eu
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# --- identification: one small image per format that a tool writes ---
/usr/bin/convert -size 8x4 gradient:red-blue -depth 8 "$tmp/id.ppm"
/usr/bin/convert -size 8x4 pattern:checkerboard -monochrome "$tmp/id.pbm"
/usr/bin/convert "$tmp/id.ppm" -compress none id.tif
tiffcp -B id.tif id-be.tif
cjpeg -quality 80 "$tmp/id.ppm" > id.jpg
ppmtogif "$tmp/id.ppm" > id.gif 2>/dev/null
pnmtoxwd "$tmp/id.ppm" > id.xwd 2>/dev/null
pnmtorast "$tmp/id.ppm" > id.ras 2>/dev/null
pnmtosgi "$tmp/id.ppm" > id.sgi
ppmtobmp "$tmp/id.ppm" > id.bmp 2>/dev/null
ppmtopcx "$tmp/id.ppm" > id.pcx 2>/dev/null
ppmtotga "$tmp/id.ppm" > id.tga 2>/dev/null
/usr/bin/convert "$tmp/id.pbm" cals:id.cal


# --- PCL raster written by netpbm, for the tests' RTL decoder (pcl/) ---
/usr/bin/convert -size 70x12 xc:white -fill black -draw "rectangle 3,2 30,8" -draw "line 40,0 69,11" \
  -draw "point 69,0" pcl/lines.pbm
pbmtolj pcl/lines.pbm > pcl/lines-plain.lj                 # method 0
pbmtolj -packbits -delta pcl/lines.pbm > pcl/lines-delta.lj  # methods 0, 2 and 3, switched per row

# --- TIFF reader (tiff/): every kind, compression and layout from ImageMagick and tiffcp, with
# the pixels tifftopnm decodes (grey scaled to 8 bits by pamdepth) ---
/usr/bin/convert -size 61x23 xc:white -fill black -draw "circle 20,11 28,11" -draw "rectangle 40,3 58,19" \
  -draw "line 0,22 60,0" "$tmp/bw.pbm"
/usr/bin/convert -size 37x19 gradient: -fill '#404040' -draw "rectangle 5,5 20,12" -depth 8 "$tmp/grey.pgm"
/usr/bin/convert -size 29x17 gradient:red-blue -fill lime -draw "circle 14,8 18,8" -depth 8 "$tmp/rgb.ppm"
t=tiff
pamtotiff -miniswhite "$tmp/bw.pbm" > $t/bw-white-none.tif
pamtotiff -minisblack "$tmp/bw.pbm" > "$tmp/bw-black.tif"
tiffcp -c none -r 7 "$tmp/bw-black.tif" $t/bw-black-none.tif
tiffcp -c g4 $t/bw-black-none.tif $t/bw-black-g4.tif
tiffcp -c g3:2d $t/bw-white-none.tif $t/bw-white-g3.tif
tiffcp -c g4 -f lsb2msb $t/bw-white-none.tif $t/bw-white-g4-lsb.tif
tiffcp -c packbits -t -w 16 -l 16 $t/bw-white-none.tif $t/bw-white-tiles.tif
tiffcp -c lzw -t -w 16 -l 16 $t/bw-black-none.tif $t/bw-black-tiles.tif
/usr/bin/convert "$tmp/grey.pgm" -compress none $t/grey-none.tif
/usr/bin/convert "$tmp/grey.pgm" -compress lzw -define tiff:rows-per-strip=4 $t/grey-lzw.tif
pamtotiff -miniswhite "$tmp/grey.pgm" > "$tmp/grey-white.tif"
tiffcp -c zip "$tmp/grey-white.tif" $t/grey-white-zip.tif
tiffcp -c packbits -t -w 16 -l 16 $t/grey-none.tif $t/grey-tiles.tif
/usr/bin/convert "$tmp/grey.pgm" -depth 4 -compress none $t/grey4.tif
pamdepth 15 "$tmp/grey.pgm" | pamtotiff -miniswhite > "$tmp/grey4-white.tif"
tiffcp -c lzw "$tmp/grey4-white.tif" $t/grey4-white.tif
/usr/bin/convert "$tmp/rgb.ppm" -compress lzw $t/rgb-lzw.tif
tiffcp -c packbits -p separate $t/rgb-lzw.tif $t/rgb-separate.tif
tiffcp -c zip -p separate -t -w 16 -l 16 $t/rgb-lzw.tif $t/rgb-separate-tiles.tif
tiffcp -c none -t -w 16 -l 16 $t/rgb-lzw.tif $t/rgb-tiles.tif
/usr/bin/convert "$tmp/rgb.ppm" -alpha opaque -compress none $t/rgba.tif
tiffcp -p separate $t/rgba.tif $t/rgba-separate.tif
/usr/bin/convert "$tmp/rgb.ppm" -colors 200 -type Palette -compress lzw $t/palette8.tif
/usr/bin/convert "$tmp/rgb.ppm" -colors 16 -type Palette -depth 4 -compress none $t/palette4.tif
/usr/bin/convert "$tmp/rgb.ppm" -colors 4 -type Palette -depth 2 -compress RLE $t/palette2.tif
tiffcp -c jpeg $t/rgb-lzw.tif $t/ycbcr.tif
for f in $t/*.tif; do
  case $f in
    */grey4*) tifftopnm "$f" 2>/dev/null | pamdepth 255 > "${f%.tif}.pnm" ;;
    */ycbcr.tif) ;;
    *) tifftopnm "$f" > "${f%.tif}.pnm" 2>/dev/null ;;
  esac
done

# --- Group 4, CALS and JPEG readers ---
# Bilevel sources: shapes, rows that begin black, all-black and empty rows, a 1-pixel
# checkerboard and noise (g4-varied); runs longer than 2560 pixels (g4-wide). Each goes to a
# CALS file by ImageMagick and to a raw least-significant-bit-first Group 4 strip by libtiff;
# both must decode back to the source bitmap with ImageMagick and tifftopnm.
/usr/bin/convert -size 101x64 xc:white -fill black \
  -draw "rectangle 0,8 100,10" -draw "rectangle 0,14 30,22" -draw "circle 62,36 78,46" \
  -draw "line 0,63 100,50" -draw "rectangle 99,0 100,30" \
  \( -size 44x6 pattern:gray50 \) -geometry +40+0 -composite \
  \( -seed 7 -size 101x6 xc: +noise Random -colorspace gray -threshold 50% \) -geometry +0+24 -composite \
  -monochrome g4-varied.pbm
/usr/bin/convert -size 2700x5 xc:white -fill black -draw "rectangle 0,1 2699,1" \
  -draw "rectangle 0,2 2599,2" -draw "rectangle 5,3 2654,3" -draw "point 2699,4" -monochrome g4-wide.pbm
for n in varied wide; do
  /usr/bin/convert g4-$n.pbm cals:g4-$n.cal
  /usr/bin/convert g4-$n.cal pbm:- | cmp - g4-$n.pbm
  pnmtotiff -miniswhite g4-$n.pbm > "$tmp/$n.tif" 2>/dev/null
  tiffcp -c g4 -f lsb2msb -r 100000 "$tmp/$n.tif" "$tmp/$n-lsb.tif"
  tifftopnm "$tmp/$n-lsb.tif" 2>/dev/null | cmp - g4-$n.pbm
  set -- $(tiffinfo -s "$tmp/$n-lsb.tif" | sed -n 's/^ *0: \[ *\([0-9]*\), *\([0-9]*\)\]$/\1 \2/p')
  dd if="$tmp/$n-lsb.tif" of=g4-$n-lsb.g4 bs=1 skip="$1" count="$2" 2>/dev/null
done

# JPEG: greyscale by cjpeg, YCbCr by pnmtojpeg, RGB-coded by cjpeg -rgb, progressive with Huffman
# and with arithmetic coding by cjpeg, Adobe CMYK by ImageMagick; expected pixels from jpegtopnm,
# CMYK ink amounts from ImageMagick.
/usr/bin/convert -size 23x17 gradient:red-blue -fill '#30c040' -draw "circle 10,8 15,8" -depth 8 "$tmp/jpeg.ppm"
cjpeg -grayscale -quality 85 "$tmp/jpeg.ppm" > jpeg-grey.jpg
pnmtojpeg -quality=85 "$tmp/jpeg.ppm" > jpeg-ycc.jpg 2>/dev/null
cjpeg -rgb -quality 85 "$tmp/jpeg.ppm" > jpeg-rgb.jpg
cjpeg -progressive -quality 85 "$tmp/jpeg.ppm" > jpeg-progressive.jpg
cjpeg -progressive -arithmetic -quality 85 "$tmp/jpeg.ppm" > jpeg-arithmetic.jpg
/usr/bin/convert "$tmp/jpeg.ppm" -colorspace CMYK -quality 85 jpeg-cmyk.jpg
jpegtopnm jpeg-grey.jpg > jpeg-grey.pgm 2>/dev/null
jpegtopnm jpeg-ycc.jpg > jpeg-ycc.ppm 2>/dev/null
jpegtopnm jpeg-rgb.jpg > jpeg-rgb.ppm 2>/dev/null
jpegtopnm jpeg-progressive.jpg > jpeg-progressive.ppm 2>/dev/null
jpegtopnm jpeg-arithmetic.jpg > jpeg-arithmetic.ppm 2>/dev/null
/usr/bin/convert jpeg-cmyk.jpg cmyk:jpeg-cmyk.ink

# JPEG images of several scans whose coefficients take more than a few megabytes (3 x 200 x 125
# blocks of 128 bytes, as nothing is subsampled), each arithmetic-coded and as its Huffman-coded
# twin of the same coefficients: progressive, and one scan a component. A blank sheet of 11 MB of
# coefficients in a few hundred bytes: one DC scan for all components, then one AC scan a component.
/usr/bin/convert -size 1600x1000 gradient:red-blue -fill '#30c040' -draw "circle 800,500 900,500" -depth 8 "$tmp/twin.ppm"
printf '0;\n1;\n2;\n' > "$tmp/components.scans"
for coding in arithmetic huffman; do
  if [ $coding = arithmetic ]; then c=-arithmetic; else c=-optimize; fi
  cjpeg $c -sample 1x1 -progressive -quality 75 "$tmp/twin.ppm" > jpeg-twin-$coding-progressive.jpg
  cjpeg $c -sample 1x1 -scans "$tmp/components.scans" -quality 75 "$tmp/twin.ppm" > jpeg-twin-$coding-components.jpg
done
/usr/bin/convert -size 1600x1200 xc:white -depth 8 "$tmp/sheet.ppm"
printf '0,1,2: 0-0, 0, 0;\n0: 1-63, 0, 0;\n1: 1-63, 0, 0;\n2: 1-63, 0, 0;\n' > "$tmp/blank.scans"
cjpeg -arithmetic -sample 1x1 -scans "$tmp/blank.scans" "$tmp/sheet.ppm" > jpeg-blank-arithmetic.jpg

# --- Workstation raster readers of the viewer build (raw/, xwd/, sun/, sgi/): a full-colour image
# (16 rows of noise, a grey band with a yellow bar, two black rows), a few-colour drawing and a
# bitmap, each 17 pixels wide (odd), written by netpbm and ImageMagick; expected pixels from
# rasttopnm, xwdtopnm and sgitopnm (pamdepth 255 for 16-bit samples), or the source that
# ImageMagick wrote from. Little-endian copies and the cases no tool writes come from the small
# Python builders below.
/usr/bin/convert -seed 5 -size 17x16 xc: +noise Random \
  \( -size 17x1 xc:'#808080' -fill '#f0c010' -draw "rectangle 5,0 11,0" \) \( -size 17x2 xc:black \) \
  -append -depth 8 "$tmp/rgb.ppm"
/usr/bin/convert -seed 5 -size 17x16 xc: +noise Random \( -size 17x3 xc:'#808080' \) -append -depth 16 "$tmp/rgb16.ppm"
/usr/bin/convert -size 17x7 xc:black -fill red -draw "rectangle 2,1 8,4" -fill blue -draw "line 0,6 16,0" \
  -fill white -draw "point 16,6" -depth 8 "$tmp/few.ppm"
/usr/bin/convert -size 17x7 xc:white -fill black -draw "rectangle 3,1 13,2" -draw "point 16,3" -draw "line 0,6 9,4" \
  -monochrome "$tmp/bw.pbm"
/usr/bin/convert -size 17x7 gradient: -depth 8 "$tmp/grey.pgm"

# Headerless RGB: lines of planes and pixels, identified by their extensions.
cp "$tmp/rgb.ppm" raw/source.ppm
/usr/bin/convert raw/source.ppm -depth 8 -interlace line rgb:raw/lines.rgb
/usr/bin/convert raw/source.ppm -depth 8 rgb:raw/pixels.pix

# XWD: 8-bit pseudo colour, 32-bit direct colour (00 R G B), a bitmap (1 bit), ImageMagick's
# 24 bits. ImageMagick marks its file DirectColor without a colour map, which xwdtopnm then maps
# to black; ImageMagick reads it back as the source (raw/source.ppm), which is the expected image.
pnmtoxwd < "$tmp/few.ppm" > xwd/pseudo.xwd 2>/dev/null
pnmtoxwd -directcolor < "$tmp/rgb.ppm" > xwd/direct.xwd 2>/dev/null
pnmtoxwd < "$tmp/bw.pbm" > xwd/bitmap.xwd 2>/dev/null
/usr/bin/convert "$tmp/rgb.ppm" xwd:xwd/im24.xwd
/usr/bin/convert xwd/im24.xwd -depth 8 ppm:- | ppmtoppm | cmp - "$tmp/rgb.ppm"
for f in pseudo direct bitmap; do xwdtopnm xwd/$f.xwd 2>/dev/null | pamdepth 255 2>/dev/null | ppmtoppm > xwd/$f.ppm; done
# Little-endian copies: header words, colour entries and multi-byte pixels reversed, the pixels'
# byte order word set to least significant first.
python3 - xwd/pseudo.xwd xwd/direct.xwd xwd/im24.xwd <<'PY'
import struct, sys
for path in sys.argv[1:]:
    b = bytearray(open(path, 'rb').read())
    w = list(struct.unpack('>25I', b[:100]))
    header, width, bpp, bpl, colours = w[0], w[4], w[11], w[12], w[19]
    w[7] = 0
    b[:100] = struct.pack('<25I', *w)
    for i in range(colours):
        at = header + 12 * i
        b[at:at + 10] = struct.pack('<IHHH', *struct.unpack('>IHHH', b[at:at + 10]))
    if bpp in (24, 32):
        n, data = bpp // 8, header + 12 * colours
        for y in range(w[5]):
            for x in range(width):
                at = data + y * bpl + n * x
                b[at:at + n] = b[at:at + n][::-1]
    open(path[:-4] + '-le.xwd', 'wb').write(b)
PY

# Sun raster: standard and byte-encoded files of the bitmap (4 bytes a line, a run crosses a line
# end), of the few-colour drawing (depth 8 with maps, 18 bytes a line) and of the full-colour
# image (depth 24, which pnmtorast writes standard even with -rle); ImageMagick's RGB-ordered full
# colour, with alpha (depth 32) and its few-colour file (depth 8 with maps). Built here: the
# full-colour image byte-encoded (runs of black cross the line ends, grey is the escape byte 0x80)
# and with a pad byte a pixel (depth 32, standard order: pad, blue, green, red).
for f in bw few rgb; do
  src="$tmp/$f.ppm"; [ $f = bw ] && src="$tmp/bw.pbm"
  pnmtorast -standard "$src" > sun/$f-std.ras 2>/dev/null
  [ $f = rgb ] || pnmtorast -rle "$src" > sun/$f-rle.ras 2>/dev/null
done
/usr/bin/convert "$tmp/rgb.ppm" sun:sun/im-rgb.ras
/usr/bin/convert "$tmp/rgb.ppm" -alpha set -channel A -fx 0.5 +channel sun:sun/im-alpha.ras
/usr/bin/convert "$tmp/few.ppm" -type Palette sun:sun/im-few.ras
python3 - sun/rgb-std.ras <<'PY'
import struct, sys
b = open(sys.argv[1], 'rb').read()
magic, width, height, depth, length, kind, maptype, maplength = struct.unpack('>8I', b[:32])
line = (width * 3 + 1) // 2 * 2
data = b[32 + maplength:]
def encode(raw):
    out, i = bytearray(), 0
    while i < len(raw):
        n = 1
        while i + n < len(raw) and n < 256 and raw[i + n] == raw[i]:
            n += 1
        if n > 2 or raw[i] == 0x80:
            out += bytes([0x80, n - 1, raw[i]]) if n > 1 or raw[i] != 0x80 else bytes([0x80, 0])
        else:
            out += raw[i:i + n]
        i += n
    return out
coded = encode(data)
open('sun/rgb-rle.ras', 'wb').write(struct.pack('>8I', magic, width, height, depth, len(coded), 2, 0, 0) + coded)
line32 = width * 4
wide = bytearray()
for y in range(height):
    row = data[y * line:(y + 1) * line]
    for x in range(width):
        wide += b'\0' + row[3 * x:3 * x + 3]
open('sun/rgb-32.ras', 'wb').write(struct.pack('>8I', magic, width, height, 32, len(wide), 1, 0, 0) + wide)
PY
for f in sun/*.ras; do rasttopnm "$f" 2>/dev/null | ppmtoppm > "${f%.ras}.ppm"; done

# SGI: pnmtosgi verbatim and run-length at one byte a sample and, from a 16-bit source, at two;
# ImageMagick's RGBA (4 channels), run-length and 16-bit files; a greyscale file (1 channel).
# Little-endian copies: header, row tables and two-byte samples reversed.
pnmtosgi -verbatim "$tmp/rgb.ppm" > sgi/verbatim.sgi
pnmtosgi -rle "$tmp/rgb.ppm" > sgi/rle.sgi
pnmtosgi -verbatim "$tmp/rgb16.ppm" > sgi/verbatim16.sgi
pnmtosgi -rle "$tmp/rgb16.ppm" > sgi/rle16.sgi
/usr/bin/convert "$tmp/rgb.ppm" -alpha set -channel A -fx 0.5 +channel sgi:sgi/im-alpha.sgi
/usr/bin/convert "$tmp/rgb.ppm" -compress RLE sgi:sgi/im-rle.sgi
/usr/bin/convert "$tmp/rgb16.ppm" -depth 16 -compress none sgi:sgi/im16.sgi
pnmtosgi "$tmp/grey.pgm" > sgi/grey.sgi
for f in verbatim rle verbatim16 rle16 im-alpha im-rle im16; do
  sgitopnm sgi/$f.sgi 2>/dev/null | pamdepth 255 2>/dev/null > sgi/$f.pnm
done
python3 - sgi/verbatim16.sgi sgi/rle16.sgi sgi/rle.sgi <<'PY'
import struct, sys
for path in sys.argv[1:]:
    b = bytearray(open(path, 'rb').read())
    b[:24] = struct.pack('<6H3I', *struct.unpack('>6H3I', b[:24]))
    b[104:108] = b[104:108][::-1]
    kind, ysize, zsize = struct.unpack('<H', b[2:4])[0], *struct.unpack('<2H', b[8:12])
    two = kind & 0xFF == 2
    def swap_samples(at, n):
        b[at:at + n] = b''.join(b[i:i + 2][::-1] for i in range(at, at + n, 2))
    if kind >> 8 == 1:
        n = ysize * zsize
        starts = struct.unpack('>%dI' % n, b[512:512 + 4 * n])
        sizes = struct.unpack('>%dI' % n, b[512 + 4 * n:512 + 8 * n])
        b[512:512 + 8 * n] = struct.pack('<%dI' % (2 * n), *starts, *sizes)
        if two:
            for at, size in sorted(set(zip(starts, sizes))):
                swap_samples(at, size)
    elif two:
        swap_samples(512, len(b) - 512)
    open(path[:-4] + '-le.sgi', 'wb').write(b)
PY
# --- GIF, BMP, Targa and PCX readers of the viewer build (gif/, bmp/, tga/, pcx/), with the
# pixels of giftopnm, bmptopnm, tgatoppm and pcxtoppm (as PPM; bilevel PCX as PBM) ---
/usr/bin/convert -size 23x11 gradient:red-blue -fill yellow -draw "circle 11,5 14,5" -colors 40 -depth 8 "$tmp/pc.ppm"
/usr/bin/convert -size 13x9 gradient:red-blue -fill lime +antialias -draw "circle 6,4 8,4" -colors 14 -depth 8 "$tmp/c16.ppm"
/usr/bin/convert -size 13x9 gradient:red-blue -fill lime -draw "circle 6,4 8,4" -depth 8 "$tmp/rgb.ppm"
/usr/bin/convert -seed 5 -size 13x9 xc: +noise Random -colors 100 -depth 8 "$tmp/c100.ppm"
g=gif
pamtogif "$tmp/pc.ppm" > $g/plain.gif 2>/dev/null
/usr/bin/convert -size 7x10 gradient:white-green -colors 10 -depth 8 "$tmp/rows.ppm"  # every row its own colour
pamtogif -interlace "$tmp/rows.ppm" > $g/interlaced.gif 2>/dev/null
pamtogif -nolzw "$tmp/pc.ppm" > $g/nolzw.gif 2>/dev/null
# Noise of 256 colours fills the 4096-entry table, which -noclear then keeps using.
/usr/bin/convert -seed 3 -size 64x64 xc: +noise Random -colors 256 -depth 8 "$tmp/noise.ppm"
pamtogif -noclear "$tmp/noise.ppm" > $g/noclear.gif 2>/dev/null
# 2000 x 2000, rows red, green and blue in turn, plainly and interlaced (read through a FIFO).
for c in ff0000 00c000 0000ff; do ppmmake "#$c" 2000 1 > "$tmp/row-$c.ppm"; done
pnmcat -tb "$tmp/row-ff0000.ppm" "$tmp/row-00c000.ppm" "$tmp/row-0000ff.ppm" | pnmtile 2000 2000 > "$tmp/stripes.ppm"
pamtogif "$tmp/stripes.ppm" > $g/stripes.gif 2>/dev/null
pamtogif -interlace "$tmp/stripes.ppm" > $g/stripes-interlaced.gif 2>/dev/null
/usr/bin/convert -size 9x6 xc:red -fill blue -draw "rectangle 1,1 4,3" "$tmp/f1.ppm"
/usr/bin/convert -size 9x6 gradient:green-yellow "$tmp/f2.ppm"
/usr/bin/convert -size 9x6 xc:white -fill black -draw "line 0,0 8,5" "$tmp/f3.ppm"
/usr/bin/convert "$tmp/f1.ppm" "$tmp/f2.ppm" "$tmp/f3.ppm" -adjoin $g/frames.gif
# A Netscape loop (application extension), a first image with a colour table of its own
# followed by a comment, a plain text and an unknown extension, then the wanted image, which has
# none and takes the global table.
gifbuild > $g/extensions.gif <<'GIF'
screen width 6
screen height 4
screen colors 4
screen background 0
pixel aspect byte 0
screen map
	rgb 255 000 000 is r
	rgb 000 255 000 is g
	rgb 000 000 255 is b
	rgb 255 255 255 is w
end
netscape loop 0
image
image left 0
image top 0
image map
	rgb 010 020 030 is A
	rgb 200 100 050 is B
	rgb 040 050 060 is C
	rgb 070 080 090 is D
end
image bits 4 by 2
ABCD
DCBA
comment
made for the reader tests
end
plaintext
\x00\x00\x00\x00\x06\x00\x04\x00\x01\x01\x00\x01
hello
end
extension 42
unknown
end
image
image left 0
image top 0
image bits 6 by 4
rgbwrg
gbwrgb
bwrgbw
wrgbwr
GIF
for f in plain interlaced nolzw noclear; do giftopnm $g/$f.gif > $g/$f.ppm; done
giftopnm -image=1 $g/frames.gif > $g/frames-1.ppm
giftopnm -image=2 $g/frames.gif > $g/frames-2.ppm
giftopnm -image=2 $g/extensions.gif > $g/extensions-2.ppm

b=bmp
/usr/bin/convert -size 33x7 xc:white -fill black +antialias -draw "line 0,0 32,6" -draw "rectangle 3,4 8,6" \
  -depth 8 "$tmp/bw.ppm"
ppmtobmp -windows -bpp=1 "$tmp/bw.ppm" > $b/w1.bmp 2>/dev/null  # rows of 8 bytes, data at 62
ppmtobmp -windows -bpp=4 "$tmp/c16.ppm" > $b/w4.bmp 2>/dev/null
ppmtobmp -windows -bpp=8 "$tmp/c100.ppm" > $b/w8.bmp 2>/dev/null
ppmtobmp -windows -bpp=24 "$tmp/rgb.ppm" > $b/w24.bmp 2>/dev/null
ppmtobmp -os2 -bpp=24 "$tmp/rgb.ppm" > $b/os2-24.bmp 2>/dev/null  # data at 26
/usr/bin/convert "$tmp/c16.ppm" -type Palette BMP2:$b/os2-4.bmp      # OS/2 with 3-byte table entries
/usr/bin/convert "$tmp/rgb.ppm" BMP3:$b/bmp3-rgb.bmp
/usr/bin/convert "$tmp/c100.ppm" -type Palette -compress none BMP3:$b/bmp3-pal.bmp
# Refused: a 124-byte info header, and run-length compression.
/usr/bin/convert "$tmp/rgb.ppm" $b/v5.bmp
/usr/bin/convert "$tmp/c100.ppm" -type Palette -compress RLE BMP3:$b/rle.bmp
# An 8-bit bitmap of 10 colours whose colours-used field says 16: a 64-byte table is expected
# and the data offset is not the expected one.
ppmtobmp -windows -bpp=8 "$tmp/c16.ppm" > $b/used16.bmp 2>/dev/null
printf '\020' | dd of=$b/used16.bmp bs=1 seek=46 conv=notrunc 2>/dev/null
# A negative height: the rows are stored from the top.
cp $b/w24.bmp $b/top-down.bmp
printf '\367\377\377\377' | dd of=$b/top-down.bmp bs=1 seek=22 conv=notrunc 2>/dev/null
for f in w1 w4 w8 w24 os2-24 os2-4 bmp3-rgb bmp3-pal used16 top-down; do
  bmptopnm $b/$f.bmp 2>/dev/null | ppmtoppm > $b/$f.ppm
done

t=tga
pamtotga "$tmp/c16.ppm" > $t/rle-map.tga 2>/dev/null         # type 9
pamtotga -rgb "$tmp/rgb.ppm" > $t/rle-rgb.tga 2>/dev/null     # type 10
/usr/bin/convert -size 11x6 gradient:white-black -depth 8 "$tmp/grey.pgm"
pamtotga "$tmp/grey.pgm" > $t/rle-grey.tga 2>/dev/null        # type 11
pamtotga -norle "$tmp/c16.ppm" > $t/map.tga 2>/dev/null       # type 1
pamtotga -norle -rgb "$tmp/rgb.ppm" > $t/rgb.tga 2>/dev/null  # type 2
pamtotga -norle "$tmp/grey.pgm" > $t/grey.tga 2>/dev/null     # type 3
pamtotga -cmap16 "$tmp/c16.ppm" > $t/cmap16.tga 2>/dev/null   # 15-bit map entries
/usr/bin/convert -size 14x5 xc:white -fill black -draw "rectangle 2,1 9,3" -draw "line 0,4 13,0" -colors 2 \
  -depth 8 "$tmp/mono.ppm"
pamtotga -mono "$tmp/mono.ppm" > $t/mono.tga 2>/dev/null
/usr/bin/convert "$tmp/rgb.ppm" -alpha set tga:$t/alpha.tga      # 32 bits
/usr/bin/convert "$tmp/rgb.ppm" -orient TopLeft tga:$t/top.tga   # row-order bit set
for f in rle-map rle-rgb rle-grey map rgb grey mono alpha top; do tgatoppm $t/$f.tga > $t/$f.ppm 2>/dev/null; done
tgatoppm $t/cmap16.tga 2>/dev/null | pamdepth 255 > $t/cmap16.ppm  # tgatoppm keeps 5-bit samples

p=pcx
/usr/bin/convert -size 12x5 xc:red -fill blue +antialias -draw "rectangle 2,1 6,3" -fill white -draw "point 10,2" \
  -depth 8 "$tmp/c3.ppm"
/usr/bin/convert -size 8x4 xc:yellow -fill blue +antialias -draw "point 1,1" -fill red -draw "point 4,3" \
  -fill black -draw "point 2,0" -fill lime -draw "point 0,3" -fill white -draw "point 3,2" "$tmp/c6.ppm"
/usr/bin/convert "$tmp/c6.ppm" -fill cyan -draw "point 6,1" -depth 8 "$tmp/c7.ppm"
/usr/bin/convert "$tmp/c6.ppm" -depth 8 "$tmp/c6.ppm"
ppmtopcx "$tmp/c3.ppm" > $p/planes2.pcx 2>/dev/null   # 1 bit in 2 planes
ppmtopcx "$tmp/c6.ppm" > $p/planes3.pcx 2>/dev/null
ppmtopcx "$tmp/c16.ppm" > $p/planes4.pcx 2>/dev/null
ppmtopcx -packed "$tmp/c3.ppm" > $p/packed2.pcx 2>/dev/null  # 2 bits in 1 plane
ppmtopcx -packed "$tmp/c16.ppm" > $p/packed4.pcx 2>/dev/null
# 4 bits of width 8 (4 bytes a line) cut to width 5 by its x max: rows 4 bytes apart.
ppmtopcx -packed "$tmp/c7.ppm" > $p/width5.pcx 2>/dev/null
printf '\004' | dd of=$p/width5.pcx bs=1 seek=8 conv=notrunc 2>/dev/null
ppmtopcx -8bit "$tmp/c100.ppm" > $p/p8.pcx 2>/dev/null      # the palette at the end
ppmtopcx -24bit "$tmp/rgb.ppm" > $p/p24.pcx 2>/dev/null     # three planes
for f in planes2 planes3 planes4 packed2 packed4 width5 p8 p24; do pcxtoppm $p/$f.pcx > $p/$f.ppm 2>/dev/null; done
# Black and white in one plane: the header palette as ppmtopcx writes it (0 black, 1 white),
# reversed, and zeroed.
/usr/bin/convert -size 21x6 xc:white -fill black +antialias -draw "line 0,0 20,5" -draw "rectangle 3,3 9,5" \
  -depth 8 "$tmp/bw.ppm"
ppmtopcx "$tmp/bw.ppm" > $p/bw.pcx 2>/dev/null
cp $p/bw.pcx $p/bw-reversed.pcx
printf '\377\377\377\000\000\000' | dd of=$p/bw-reversed.pcx bs=1 seek=16 conv=notrunc 2>/dev/null
cp $p/bw.pcx $p/bw-zero.pcx
head -c 48 /dev/zero | dd of=$p/bw-zero.pcx bs=1 seek=16 conv=notrunc 2>/dev/null
for f in bw bw-reversed bw-zero; do
  pcxtoppm $p/$f.pcx 2>/dev/null | ppmtopgm | pamthreshold -simple 2>/dev/null | pamtopnm > $p/$f.pbm
# --- Intergraph reader (intergraph/): g4-varied in tiles of 32 (4 across, the last 5 wide, 2
# down), each tile's least-significant-bit-first Group 4 strip cut from a libtiff file as above;
# the strips one after another, and their sizes row by row. The other Intergraph and Autotrol
# files are built by the tests (built_files.cpp) from the fixtures here.
mkdir -p intergraph
: > intergraph/g4-varied-t32.g4
: > intergraph/g4-varied-t32.txt
for top in 0 32; do
  for left in 0 32 64 96; do
    width=$((left == 96 ? 5 : 32))
    pamcut -left=$left -top=$top -width=$width -height=32 g4-varied.pbm > "$tmp/tile.pbm"
    pnmtotiff -miniswhite "$tmp/tile.pbm" > "$tmp/tile.tif" 2>/dev/null
    tiffcp -c g4 -f lsb2msb -r 100000 "$tmp/tile.tif" "$tmp/tile-lsb.tif"
    tifftopnm "$tmp/tile-lsb.tif" 2>/dev/null | cmp - "$tmp/tile.pbm"
    set -- $(tiffinfo -s "$tmp/tile-lsb.tif" | sed -n 's/^ *0: \[ *\([0-9]*\), *\([0-9]*\)\]$/\1 \2/p')
    dd if="$tmp/tile-lsb.tif" bs=1 skip="$1" count="$2" 2>/dev/null >> intergraph/g4-varied-t32.g4
    echo "$2" >> intergraph/g4-varied-t32.txt
  done
done
