// The Autotrol reader on files the shared byte builder writes: either byte order, the comment
// and the channel warnings, rows completed as runs of at most 255, and row tables and headers
// that do not fit the file. File identification's size reader reads the same bytes alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "autotrol_bytes.h"
#include "built_files.h"
#include "fileid/fileid.h"
#include "fileid/raster_formats.h"
#include "reader_fixture.h"
#include "readers/readers.h"
#include "scratch_dir.h"

namespace raster {
namespace {

using bytetest::AutotrolLayout;

class AutotrolReader : public readertest::ReaderTest<autotrol_init_input> {
protected:
    std::string write(const AutotrolLayout& layout, const std::string& name = "t.rle")
    {
        return dir_.write(name, bytetest::autotrol_file(layout).bytes);
    }

    // Opens the file, standard error captured into err_.
    void open_file(const std::string& path)
    {
        testing::internal::CaptureStderr();
        open(path);
        err_ = testing::internal::GetCapturedStderr();
        // Exactly the scan size the reader gives, so that a longer row shows as an overrun.
        scan_.assign(image_.bytes_per_scan, 0xEE);
    }

    std::vector<uint8_t> next_runs()
    {
        EXPECT_EQ(reader_->get_scan(options_, image_, scan_.data()), 0);
        return {scan_.begin(), scan_.begin() + image_.pixels_per_scan};
    }

    ScratchDir dir_;
    std::vector<uint8_t> scan_;
    std::string err_;
};

TEST_F(AutotrolReader, EitherByteOrderGivesTheSameRowsAndSizeAsIdentification)
{
    const rtltest::Pnm bitmap = rtltest::read_pnm("data/rotation/bilevel.pbm");
    std::vector<std::vector<uint8_t>> first;
    for (const bool big : {true, false}) {
        SCOPED_TRACE(big ? "ARF0" : "0FRA");
        const std::string path =
            write({.big = big, .width = 45, .height = 37, .rows = bytetest::autotrol_rows(bitmap)});
        open_file(path);
        EXPECT_EQ(image_.scans, 37u);
        EXPECT_EQ(image_.samples_per_pixel, 1);
        EXPECT_EQ(image_.bits_per_sample, 8);
        EXPECT_EQ(image_.bytes_per_scan, 45u + 3 + 2);
        EXPECT_EQ(image_.colour_model, kBilevel);
        EXPECT_EQ(image_.scan_layout, kRunLength);
        std::vector<std::vector<uint8_t>> rows;
        for (uint32_t y = 0; y < 37; ++y) rows.push_back(next_runs());
        if (first.empty()) first = rows;
        EXPECT_EQ(rows, first);

        double* records = nullptr;
        int count = 0;
        char units[fileid::kTextSize], message[fileid::kTextSize];
        EXPECT_EQ(fileid::size_auto(path.c_str(), 0, 0, &count, &records, units, message), 1);
        ASSERT_EQ(count, 1);
        EXPECT_EQ(records[2], 45);
        EXPECT_EQ(records[3], 37);
        std::free(records);
    }
}

TEST_F(AutotrolReader, CommentAndChannelWarnings)
{
    const struct {
        AutotrolLayout layout;
        const char* messages;
    } cases[] = {
        {{.text = "sheet 4 of 9"}, "%RASTER-I-IMAGE FILE COMMENT : sheet 4 of 9\n"},
        {{}, ""},
        {{.t = 255, .n = 1, .w = 2}, "%RASTER-W-ONECHAN \n"},
        {{.t = 255, .n = 1, .w = 3}, "%RASTER-W-BANDW \n"},
        {{.t = 255, .n = 2, .w = 1}, "%RASTER-W-BANDW \n%RASTER-W-1IMAGE \n"},
        {{.t = 7, .n = 2, .w = 2}, ""},
    };
    for (auto c : cases) {
        c.layout.width = 10;
        c.layout.height = 1;
        c.layout.rows = {"\x03\x04"};
        open_file(write(c.layout));
        EXPECT_EQ(err_, c.messages);
        EXPECT_EQ(next_runs(), (std::vector<uint8_t>{3, 4, 3}));
    }
}

TEST_F(AutotrolReader, RowsAreCompletedAsRunsOfAtMost255)
{
    const struct {
        const char* what;
        uint32_t width;
        std::string row;
        std::vector<uint8_t> runs;
    } cases[] = {
        {"even count, white rest", 100, {10, 20}, {10, 20, 70}},
        {"odd count: a 0 run, then the white rest", 100, {10, 20, 30}, {10, 20, 30, 0, 40}},
        {"empty row", 600, "", {255, 0, 255, 0, 90}},
        {"0 0: all black", 300, std::string(2, '\0'), {0, 255, 0, 45}},
        // width + 1 bytes of a row that starts black and changes at every pixel: an odd count
        {"black first, a change at every pixel", 4, {0, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 0}},
        {"longer than width + 1: cut there", 4, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 0}},
        {"runs past the width stand", 10, {char(200), 5}, {200, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open_file(write({.big = false, .width = c.width, .height = 1, .rows = {c.row}}));
        EXPECT_EQ(next_runs(), c.runs);
    }
}

// Files whose header or row table does not fit: the file's bytes and the message.
struct Unfit {
    const char* what;
    std::string bytes;
    int status;
    std::string message;  // after the path, for message 98; else after "Could not read "
};

void PrintTo(const Unfit& u, std::ostream* os)
{
    *os << u.what;
}

// The two rows' offsets (of a big-endian file) moved by the deltas.
std::string moved_rows(int32_t row_1, int32_t row_2)
{
    bytetest::AutotrolFile f = bytetest::autotrol_file({.width = 10, .height = 2, .rows = {{2, 8}, {5, 5}}});
    for (const auto& [row, delta] : {std::pair{1, row_1}, std::pair{2, row_2}}) {
        char* at = &f.bytes[f.row_offsets + 4 * size_t(row)];
        uint32_t offset = 0;
        for (int i = 0; i < 4; ++i) offset = offset << 8 | uint8_t(at[i]);
        offset += uint32_t(delta);
        for (int i = 0; i < 4; ++i) at[i] = char(offset >> (24 - 8 * i));
    }
    return f.bytes;
}

class AutotrolUnfit : public AutotrolReader, public testing::WithParamInterface<Unfit> {};

TEST_P(AutotrolUnfit, IsFatal)
{
    const Unfit& u = GetParam();
    const std::string path = dir_.write("u.rle", u.bytes);
    const std::string message = u.status == 5 ? "^%RASTER-E-AUTOREADHDR " + path + "\n$"
                                              : "^%RASTER-E-FREAD File read error. Could not read " + u.message + "\n$";
    EXPECT_EXIT(open(path), testing::ExitedWithCode(u.status), message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AutotrolUnfit,
    testing::Values(
        Unfit{"row offsets going back", moved_rows(-3, 0), 4, "-1 bytes from metafile"},
        Unfit{"a row past the end of the file", moved_rows(0, 10), 4, "12 bytes from metafile"},
        Unfit{"a text longer than the file", bytetest::autotrol_file({.text = "abc", .text_length = 0xFFFFFFFF}).bytes, 4,
              "4294967295 bytes from metafile"},
        Unfit{"a tile table past the end", bytetest::autotrol_file({.tiles_down = 60000, .whole_tile_table = false}).bytes,
              4, "240000 bytes from metafile"},
        Unfit{"no image", bytetest::autotrol_file({.images = 0}).bytes, 5, ""},
        Unfit{"a bad signature", "ARF1" + bytetest::autotrol_file({}).bytes.substr(4), 5, ""}),
    [](const testing::TestParamInfo<Unfit>& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace raster
