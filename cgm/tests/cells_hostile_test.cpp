// Cell arrays as hostile files make them: colour indexes past the colour table a cell array was
// read with, on the scan and on every redraw path; and the fuzz targets' findings in cell arrays,
// replayed through a scan and redraws as the fuzz target runs them.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cell_builder.h"
#include "color_compare.h"
#include "cgm/stream/counters.h"
#include "recorder.h"
#include "scan_harness.h"

namespace {

using cgm::COLOR;
using cgm_test::Bytes;
using cgm_test::CellArraySpec;

// What one pass drew: every cell-array row's colours and every quadrilateral's colour.
struct Drawn {
    std::vector<std::vector<COLOR>> rows;
    std::vector<COLOR> quads;
};

Drawn Take(cgm_test::Recorder& recorder)
{
    Drawn out;
    for (const auto* call : recorder.of(cgm::kCellRowSlot)) out.rows.push_back(call->cells);
    for (const auto* call : recorder.of(cgm::kSimplePolygonSlot)) out.quads.push_back(call->color());
    recorder.calls.clear();
    return out;
}

bool operator==(const Drawn& a, const Drawn& b) { return a.rows == b.rows && a.quads == b.quads; }

constexpr COLOR kBlack{0, 0, 0};

// Cell arrays read with the default colour table (indexes 0 to 9), then a COLOUR TABLE that
// defines 0 to 255, and one more cell array: the first ones keep their table, in which 10 and
// 200 are undefined (black, counted), in the scan and in the redraw, whichever way the redraw
// goes (row table, again from the header, skewed); the last one has the new table.
TEST(CellColours, IndexesPastTheTableReadWithAreUndefinedOnEveryRedraw)
{
    const std::vector<long long> indexes = {2, 9, 10, 200};
    auto cells = [&](std::vector<long long> corners, long long ny) {
        CellArraySpec spec{{}, 4, ny, 8, 1};
        std::copy(corners.begin(), corners.end(), spec.corners);
        return cgm_test::CellParams(spec, std::vector<std::vector<long long>>(ny, indexes), 1);
    };
    Bytes table = cgm_test::Int(0, 8);
    for (int i = 0; i < 256; ++i) table.insert(table.end(), {std::uint8_t(i), std::uint8_t(255 - i), 7});
    cgm_test::CgmBuilder body;
    body.add(4, 9, cells({0, 0, 40, 20, 40, 0}, 2))    // orthogonal, a row table
        .add(4, 9, cells({0, 30, 40, 40, 40, 30}, 1))  // orthogonal, one row: read again from its header
        .add(4, 9, cells({50, 0, 60, 40, 90, 10}, 2))  // skewed
        .add(5, 34, table)
        .add(4, 9, cells({0, 60, 40, 70, 40, 60}, 1));
    cgm_test::RecordedScan run(cgm_test::OnePicture(body.bytes(), {0, 0, 100, 100}));
    ASSERT_EQ(run.result, 0) << run.scan.message;
    const Drawn scanned = Take(run.recorder);
    ASSERT_EQ(scanned.rows.size(), 4u);
    ASSERT_EQ(scanned.quads.size(), 6u);  // red, white, then 10 and 200 both black: 3 runs a row
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(scanned.rows[r][2], kBlack) << r;
        EXPECT_EQ(scanned.rows[r][3], kBlack) << r;
    }
    EXPECT_EQ(scanned.quads[2], kBlack);
    EXPECT_EQ(scanned.rows[3][2], (COLOR{10, 245, 7}));
    EXPECT_EQ(scanned.rows[3][3], (COLOR{200, 55, 7}));

    const int undefined = cgm::ErrorCount(cgm::Counter::UndefinedColorIndex);
    ASSERT_EQ(run.scan.redraw(run.scan.extent), 0) << run.scan.message;
    EXPECT_TRUE(Take(run.recorder) == scanned);
    EXPECT_EQ(cgm::ErrorCount(cgm::Counter::UndefinedColorIndex) - undefined, 10);  // 2 in each of 5 rows
}

std::string ReadFinding(const std::string& name)
{
    std::ifstream in(std::string(FUZZ_REGRESSIONS) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The findings of the cgm fuzz target, scanned and redrawn whole and by the lower-left quarter.
TEST(CellFindings, ReplayedThroughScanAndRedraws)
{
    struct Finding {
        const char* name;
        const char* holds;
        int mostQuads;           // a pass draws no more quadrilaterals
    };
    const Finding findings[] = {
        {"cell-indexes-past-their-colour-table",
         "a skewed 16 x 16 cell array of indexes 0 to 255, in three partitions, read with the 10 entries of the "
         "default colour table; then COLOUR TABLE elements define entries up to 92, and a redraw looked its cells "
         "up past the 10 entries of its own table",
         300},
        {"skewed-cells-13-million-a-row",
         "skewed run-length cell arrays claiming 13,303,832 cells a row for 203 rows: their rows were drawn and "
         "their edges set up cell by cell",
         100000},
        {"skewed-cells-5-million-a-row",
         "a skewed run-length cell array at 1 bit claiming 5,439,503 cells a row for 83 rows",
         100000},
    };
    for (const Finding& f : findings) {
        SCOPED_TRACE(f.name);
        SCOPED_TRACE(f.holds);
        const std::string text = ReadFinding(f.name);
        ASSERT_FALSE(text.empty());
        cgm_test::RecordedScan run(Bytes(text.begin(), text.end()));
        ASSERT_EQ(run.result, 0) << run.scan.message;
        const Drawn scanned = Take(run.recorder);
        EXPECT_LE(scanned.quads.size(), std::size_t(f.mostQuads));
        const float* e = run.scan.extent;
        const float quarter[4] = {e[0], e[1], (e[0] + e[2]) / 2, (e[1] + e[3]) / 2};
        for (const float* window : {static_cast<const float*>(e), quarter}) {
            ASSERT_EQ(run.scan.redraw(window), 0) << run.scan.message;
            const Drawn again = Take(run.recorder);
            EXPECT_LE(again.quads.size(), std::size_t(f.mostQuads));
            if (window == e) {
                EXPECT_TRUE(again == scanned);
            }
        }
    }
}

}  // namespace
