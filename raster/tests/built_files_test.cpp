// The Intergraph and Autotrol files the byte builders make of the fixtures, every data type and
// layout: read by the viewer's row reader (plain and turned) and converted to TIFF by the viewer
// build, each gives its image; an Intergraph image's own orientation turns and mirrors the
// conversion when asked; the raster program refuses both formats.
#include <gtest/gtest.h>

#include <tiffio.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "built_files.h"
#include "ig_bytes.h"
#include "raster_run.h"
#include "row_check.h"
#include "scratch_dir.h"
#include "viewer_convert.h"

namespace {

using bytetest::BuiltFile;

std::vector<BuiltFile> all_files()
{
    std::vector<BuiltFile> files = bytetest::intergraph_files("data/");
    for (BuiltFile& f : bytetest::autotrol_files("data/")) files.push_back(f);
    return files;
}

// Converts the file to TIFF with the further keywords; its pixels must be the image's, at one bit
// a sample for a bitmap.
void expect_conversion(const std::string& file, const rtltest::Pnm& expected, const std::string& keywords = "")
{
    viewertest::expect_tiff_conversion(file, expected, keywords, expected.kind == '4' ? 1 : 8);
}

class BuiltFiles : public testing::TestWithParam<BuiltFile> {
protected:
    std::string write() const { return dir_.write(GetParam().name, GetParam().bytes); }

    ScratchDir dir_;
};

TEST_P(BuiltFiles, RowsAndTiffConversionAreTheImage)
{
    const std::string path = write();
    rowcheck::expect_rows(path, 0, GetParam().expected);
    rowcheck::expect_rows(path, 1, rowcheck::turned(GetParam().expected));
    expect_conversion(path, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, BuiltFiles, testing::ValuesIn(all_files()),
                         [](const testing::TestParamInfo<BuiltFile>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Byte 194 of the header: orientation code in the low 2 bits, the flag above them. The turns
// and mirrors are those the rotation fixtures hold, made by pamflip; a bilevel image turns as
// run lengths, through the other rotation road.
struct Orientation {
    uint16_t type;
    uint8_t byte;
    const char* expected;  // in data/rotation/
};

void PrintTo(const Orientation& o, std::ostream* os)
{
    *os << "type " << o.type << ", byte " << int(o.byte);
}

class IntergraphOrientation : public testing::TestWithParam<Orientation> {};

TEST_P(IntergraphOrientation, UseOrientationTurnsAndMirrorsTheConversion)
{
    const Orientation& o = GetParam();
    ScratchDir dir;
    const std::string source = o.type == 9 ? "data/rotation/bilevel.pbm" : "data/rotation/rgb.ppm";
    const bytetest::Raster pixels = bytetest::raster_of(rtltest::read_pnm(source));
    const std::string file = dir.write("o.ig", bytetest::ig_file({.type = o.type, .orientation = o.byte}, pixels));
    expect_conversion(file, rtltest::read_pnm(std::string("data/rotation/") + o.expected), "use_orientation = yes\n");
}

INSTANTIATE_TEST_SUITE_P(
    Codes, IntergraphOrientation,
    testing::Values(Orientation{28, 0x04, "rgb.ppm"}, Orientation{28, 0x00, "rgb-270m.ppm"},
                    Orientation{28, 0x05, "rgb-m.ppm"}, Orientation{28, 0x01, "rgb-270.ppm"},
                    Orientation{28, 0x06, "rgb-180m.ppm"}, Orientation{28, 0x02, "rgb-90.ppm"},
                    Orientation{28, 0x07, "rgb-180.ppm"}, Orientation{28, 0x03, "rgb-90m.ppm"},
                    Orientation{28, 0xF6, "rgb-180m.ppm"},  // the byte's signed value shifted: -3 is set
                    Orientation{9, 0x00, "bilevel-270m.pbm"}, Orientation{9, 0x01, "bilevel-270.pbm"},
                    Orientation{9, 0x02, "bilevel-90.pbm"}, Orientation{9, 0x03, "bilevel-90m.pbm"}));

// Without the keyword the rows come as stored.
TEST(IntergraphOrientationIgnored, WithoutUseOrientation)
{
    ScratchDir dir;
    const rtltest::Pnm rgb = rtltest::read_pnm("data/rotation/rgb.ppm");
    expect_conversion(dir.write("o.ig", bytetest::ig_file({.type = 28, .orientation = 0x02}, bytetest::raster_of(rgb))), rgb);
}

TEST(IntergraphAutotrolRuns, RefusedByTheRasterProgramAndUnsupportedTypes)
{
    ScratchDir dir;
    const std::vector<BuiltFile> files = all_files();
    for (const BuiltFile& f : {files.front(), files.back()}) {
        const std::string file = dir.write(f.name, f.bytes);
        const std::string par = dir.write("r.par", "metafile = " + file + "\n");
        const RunResult run = run_raster(dir, {par}, kRasterProgram);
        EXPECT_EQ(run.status, 5);
        const std::string format = f.name.ends_with(".rle") ? "autotrol" : "intergraph";
        EXPECT_NE(run.messages.find("%RASTER-E-INPUT Input format '" + format + "' not known or not supported\n"),
                  std::string::npos)
            << run.messages;
    }
    // Identification does not take type 12; named, the reader refuses it.
    std::string bytes = files.front().bytes;
    bytes[4] = 12;
    const std::string file = dir.write("t12.ig", bytes);
    const std::string par = dir.write("r.par", "metafile = " + file + "\ninput_format = intergraph\noutput_format = tiff\n");
    const RunResult run = run_raster(dir, {par}, kViewerRunProgram);
    EXPECT_EQ(run.status, 5);
    EXPECT_NE(run.messages.find("%RASTER-E-IGDATA Intergraph raster data type error. Type 12 not supported.\n"),
              std::string::npos)
        << run.messages;
}

}  // namespace
