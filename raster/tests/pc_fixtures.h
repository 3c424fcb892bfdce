/*
 * Pairs each GIF, BMP, Targa and PCX test file with the decoded image that its reader's rows must
 * match, for use through rowcheck::FileCase. Most references are PPM files. The three bilevel PCX
 * files are the exception: their references are PBM, so the entries do not all share one reference
 * format.
 */
#pragma once
// The fixtures of the viewer build's GIF, BMP, Targa and PCX readers with the pixels that
// giftopnm, bmptopnm, tgatoppm and pcxtoppm decode (data/make-fixtures.sh): the files of the row
// check and of the viewer-run conversions.
#include "row_check.h"

// Declared inline so that every test file including this header shares this one array rather than
// defining its own. Each entry is the input path first and the reference path second, both
// relative to the directory the tests run from.
inline const rowcheck::FileCase kPcFixtures[] = {
    {"data/gif/plain.gif", "data/gif/plain.ppm"},
    {"data/gif/interlaced.gif", "data/gif/interlaced.ppm"},
    {"data/gif/nolzw.gif", "data/gif/nolzw.ppm"},
    {"data/gif/noclear.gif", "data/gif/noclear.ppm"},
    {"data/gif/frames.gif", "data/gif/frames-1.ppm"},
    {"data/bmp/w1.bmp", "data/bmp/w1.ppm"},
    {"data/bmp/w4.bmp", "data/bmp/w4.ppm"},
    {"data/bmp/w8.bmp", "data/bmp/w8.ppm"},
    {"data/bmp/w24.bmp", "data/bmp/w24.ppm"},
    {"data/bmp/os2-24.bmp", "data/bmp/os2-24.ppm"},
    {"data/bmp/os2-4.bmp", "data/bmp/os2-4.ppm"},
    {"data/bmp/bmp3-rgb.bmp", "data/bmp/bmp3-rgb.ppm"},
    {"data/bmp/bmp3-pal.bmp", "data/bmp/bmp3-pal.ppm"},
    {"data/bmp/used16.bmp", "data/bmp/used16.ppm"},
    {"data/bmp/top-down.bmp", "data/bmp/top-down.ppm"},
    {"data/tga/rle-map.tga", "data/tga/rle-map.ppm"},
    {"data/tga/rle-rgb.tga", "data/tga/rle-rgb.ppm"},
    {"data/tga/rle-grey.tga", "data/tga/rle-grey.ppm"},
    {"data/tga/map.tga", "data/tga/map.ppm"},
    {"data/tga/rgb.tga", "data/tga/rgb.ppm"},
    {"data/tga/grey.tga", "data/tga/grey.ppm"},
    {"data/tga/cmap16.tga", "data/tga/cmap16.ppm"},
    {"data/tga/mono.tga", "data/tga/mono.ppm"},
    {"data/tga/alpha.tga", "data/tga/alpha.ppm"},
    {"data/tga/top.tga", "data/tga/top.ppm"},
    {"data/pcx/planes2.pcx", "data/pcx/planes2.ppm"},
    {"data/pcx/planes3.pcx", "data/pcx/planes3.ppm"},
    {"data/pcx/planes4.pcx", "data/pcx/planes4.ppm"},
    {"data/pcx/packed2.pcx", "data/pcx/packed2.ppm"},
    {"data/pcx/packed4.pcx", "data/pcx/packed4.ppm"},
    {"data/pcx/width5.pcx", "data/pcx/width5.ppm"},
    {"data/pcx/p8.pcx", "data/pcx/p8.ppm"},
    {"data/pcx/p24.pcx", "data/pcx/p24.ppm"},
    {"data/pcx/bw.pcx", "data/pcx/bw.pbm"},
    {"data/pcx/bw-reversed.pcx", "data/pcx/bw-reversed.pbm"},
    {"data/pcx/bw-zero.pcx", "data/pcx/bw-zero.pbm"},
};
