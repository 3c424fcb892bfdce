#pragma once
// The row check of the viewer build's readers: a file opened with rgb_open, every row fetched
// and compared with the image an independent decoder made of it (a netpbm file: P4 for packed
// bilevel rows, P5 for grey, P6 for RGB), plainly and turned by 270 degrees.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "pnm.h"

namespace rowcheck {

using Image = rtltest::Pnm;

// The image turned by 270 degrees, clockwise: what rgb_open with rotate 1 must give.
Image turned(const Image& image);

// RGB rows from CMYK ink amounts (four bytes a pixel), by the engine's conversion:
// each of R, G, B is 255 less the sum of its ink and black, at least 0.
Image from_inks(const std::vector<uint8_t>& inks, int width, int height);

// Opens the file (turned when rotate is 1), checks its columns, rows and colour description,
// compares every row, asks for one row more than it has and closes it; gtest failures name the
// file and the first row that differs.
void expect_rows(const std::string& path, int rotate, const Image& expected);

// expect_rows plainly and turned, against the netpbm file.
void expect_rows_both_ways(const std::string& path, const std::string& expected_pnm);

// A row of a table of fixtures: the file and the netpbm pixels an independent decoder made of it.
struct FileCase {
    const char* file;
    const char* expected;
};
void PrintTo(const FileCase& c, std::ostream* os);

// A test name for a table row from its file's path: "data/tiff/grey-lzw.tif" is tiff_grey_lzw_tif.
std::string file_case_name(const std::string& path);
std::string case_name(const testing::TestParamInfo<FileCase>& info);

}  // namespace rowcheck
