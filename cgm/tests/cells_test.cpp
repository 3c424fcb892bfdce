// Cell arrays read straight from byte-built elements: geometry, row decoding at every precision
// and mode across partitions, visibility, skewed arrays, progress and abort, the row table and
// the redraw of visible rows only, and malformed or truncated elements.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cell_builder.h"
#include "color_compare.h"
#include "cgm/cells/cell_array.h"
#include "cgm/display/clipping.h"
#include "cgm/display/gpe.h"
#include "cgm/primitives/records.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/data.h"
#include "cgm/stream/element.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/progress.h"
#include "raster.h"
#include "recorder.h"
#include "scan_harness.h"

namespace {

using cgm::COLOR;
using cgm_test::Bytes;
using cgm_test::CellArraySpec;
using cgm_test::CgmBuilder;
using cgm_test::Partitions;
using Rows = std::vector<std::vector<long long>>;

// A distinct colour for every index of the rig's colour table.
COLOR TableColor(long long index) { return {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index >> 8), 200}; }

// A file whose reads are counted: bytes, and the lowest file position read.
struct ReadCount {
    std::FILE* real = nullptr;
    long long bytes = 0;
    long long lowest = LLONG_MAX;
};

std::FILE* CountingFile(const std::string& path, ReadCount* count)
{
    count->real = std::fopen(path.c_str(), "rb");
    cookie_io_functions_t io{};
    io.read = [](void* c, char* buffer, std::size_t n) -> ssize_t {
        auto* k = static_cast<ReadCount*>(c);
        const long long at = ftello(k->real);
        const std::size_t got = std::fread(buffer, 1, n, k->real);
        if (got) k->bytes += static_cast<long long>(got), k->lowest = std::min(k->lowest, at);
        return static_cast<ssize_t>(got);
    };
    io.seek = [](void* c, off64_t* position, int whence) {
        auto* k = static_cast<ReadCount*>(c);
        if (fseeko(k->real, *position, whence)) return -1;
        *position = ftello(k->real);
        return 0;
    };
    io.close = [](void* c) { return std::fclose(static_cast<ReadCount*>(c)->real); };
    std::FILE* file = fopencookie(count, "rb", io);
    setvbuf(file, nullptr, _IONBF, 0);  // every byte read is one the reader asked for
    return file;
}

// The work buffer of every rig: 2.3 MB, allocated once.
cgm::DATA* Work()
{
    static const auto data = std::make_unique<cgm::DATA>();
    return data.get();
}

// A file size for which the status callback is never reached.
constexpr long long kNoProgress = 1LL << 60;

// One cell array element in a metafile, read with the library's state and a recording table that
// can hand on to a raster: the device is `width` x `height` pixels at one VDC unit a pixel.
class CellRig {
public:
    explicit CellRig(int width = 16, int height = 16, int yFlip = 0) : raster(width, height)
    {
        cgm::Defaults(&state);
        state.highestColorIndex = cgm::kColorTableSize - 1;
        for (int i = 0; i < cgm::kColorTableSize; ++i) state.colorTable[i] = TableColor(i);
        extent[2] = static_cast<float>(width);
        extent[3] = static_cast<float>(height);
        std::copy(extent, extent + 4, state.vdcExtent);
        std::copy(extent, extent + 4, window);
        const cgm::VIEWPORT viewport{{0, 0, double(width), double(height)}, width, height, yFlip, -1, 1, 0};
        cgm::GetMap(extent, &state.xform, &viewport);
        render = recorder.table();
        rasterTable = raster.table();
        gpe.kind = cgm::kCellArrayKind;
        gpe.record = &cells;
        cgm::StatusInit(kNoProgress);
        cgm::SetCurrentClip(extent);
    }
    ~CellRig()
    {
        cgm::Free(cells.rowTable);
        if (file) std::fclose(file);
    }

    // Direct colour with an extent of 0 to `maximum` for every component.
    void direct(int maximum)
    {
        state.colorSelectionMode = 1;
        std::fill(state.colorValueExtent, state.colorValueExtent + 3, 0);
        std::fill(state.colorValueExtent + 3, state.colorValueExtent + 6, maximum);
    }
    void drawPixels()
    {
        recorder.forward = &rasterTable;
        recorder.forwardClient = &raster;
    }

    // Writes the metafile and reads the cell array (the file after its header): the result.
    int scan(const Bytes& params, const Partitions& partitions = {}, bool swapped = false, int selected = 1)
    {
        CgmBuilder b;
        b.beginMetafile();
        offset = static_cast<long long>(b.size());
        if (partitions.empty()) b.add(4, 9, params);
        else b.addLong(4, 9, params, partitions);
        next = static_cast<long long>(b.size());
        b.endMetafile();
        return scanFile(b.bytes(swapped), swapped, selected);
    }
    int scanFile(const Bytes& bytes, bool swapped = false, int selected = 1)
    {
        cgm::Free(cells.rowTable);
        cells = cgm::CELL_ARRAY_ATTRIBUTES{};
        cells.colorTable = state.colorSelectionMode == 1 ? nullptr : state.colorTable;
        cells.colorCount = cgm::kColorTableSize;
        recorder.calls.clear();
        if (file) std::fclose(file);
        reads = ReadCount{};
        const std::string path = dir.write("cells.cgm", bytes);
        file = countReads ? CountingFile(path, &reads) : std::fopen(path.c_str(), "rb");
        state.byteSwap = swapped;
        int length = 0;
        EXPECT_EQ(cgm::ReadOctets(file, offset, state.byteSwap, &length, message), 0);
        if (!quiet) testing::internal::CaptureStdout();
        const int status = cgm::CellArrayScan(length, data, &state, &gpe, file, offset, 0, &render, window, message,
                                              selected, nullptr, &recorder);
        out = quiet ? "" : testing::internal::GetCapturedStdout();
        return status;
    }
    int rescan(const float vdcWindow[4])
    {
        recorder.calls.clear();
        int length = 0;
        EXPECT_EQ(cgm::ReadOctets(file, offset, state.byteSwap, &length, message), 0);
        reads.bytes = 0;
        reads.lowest = LLONG_MAX;
        testing::internal::CaptureStdout();
        const int status = cells.rowTable ? cgm::CellArrayReScan(length, data, &state, &gpe, file, offset, 0,
                                                                 &render, vdcWindow, nullptr, message, &recorder)
                                          : cgm::CellArrayScan(length, data, &state, &gpe, file, offset, 0,
                                                               &render, vdcWindow, message, 1, nullptr, &recorder);
        out = testing::internal::GetCapturedStdout();
        return status;
    }
    // Whether the file was left at the next element.
    bool atNextElement() { return ftello(file) == next; }
    // The colours of the slot-6 calls, one row a call.
    std::vector<std::vector<COLOR>> rows() const
    {
        std::vector<std::vector<COLOR>> out;
        for (const auto* call : recorder.of(cgm::kCellRowSlot)) out.push_back(call->cells);
        return out;
    }

    cgm::DATA* data = Work();
    cgm::CGM state{};
    cgm::GPE gpe{};
    cgm::CELL_ARRAY_ATTRIBUTES cells{};
    cgm_test::Recorder recorder;
    cgm_test::Raster raster;
    cgm::render_struct render{}, rasterTable{};
    float extent[4] = {};
    float window[4] = {};
    char message[cgm::kMessageSize] = "";
    std::string out;
    cgm_test::TempDir dir;
    std::FILE* file = nullptr;
    bool quiet = false;       // standard output left alone: capturing it costs a file a scan
    bool countReads = false;  // unbuffered and counted: slow, for the tests of what is read
    ReadCount reads;
    long long offset = 0, next = 0;
};

CellArraySpec Spec(long long nx, long long ny, long long precision, int mode)
{
    return CellArraySpec{{0, 0, nx, ny, nx, 0}, nx, ny, precision, mode};
}

// The colours the rig gives cell values: indexes from its table, direct components scaled from
// an extent of 0 to `maximum`, which the tests choose so that every value maps exactly.
std::vector<std::vector<COLOR>> Expected(const Rows& rows, int components, int maximum)
{
    std::vector<std::vector<COLOR>> out;
    for (const auto& row : rows) {
        out.emplace_back();
        for (std::size_t i = 0; i < row.size(); i += static_cast<std::size_t>(components)) {
            if (components == 1) {
                out.back().push_back(TableColor(row[i]));
                continue;
            }
            auto scale = [&](long long v) { return static_cast<std::uint8_t>(v * 255 / maximum); };
            out.back().push_back({scale(row[i]), scale(row[i + 1]), scale(row[i + 2])});
        }
    }
    return out;
}

TEST(CellGeometry, OrientationFromTheCornersAndGridsRoundedHalfUp)
{
    const float corners[3][6] = {{0, 0, 100, 50, 100, 0}, {0, 0, 100, 50, 0, 50}, {0, 0, 100, 50, 90, 10}};
    EXPECT_EQ(cgm::CellArrayOrientation(corners[0]), 0);
    EXPECT_EQ(cgm::CellArrayOrientation(corners[1]), 1);
    EXPECT_EQ(cgm::CellArrayOrientation(corners[2]), 2);

    CellRig rig(100, 100);
    cgm::NonOrthoCells skew;
    float box[4];
    cgm::CellGrid columnGrid, rowGrid;
    int orientation = -1;
    auto edges = [](const cgm::CellGrid& grid) {
        std::vector<int> out;
        for (int i = 0; i <= grid.n; ++i) out.push_back(grid.edge(i));
        return out;
    };
    auto startUp = [&](const CellRig& r, int nx, const float* corners) {
        cgm::CellArrayStartUp(nx, 2, corners, &skew, &r.state, box, &columnGrid, &rowGrid, &orientation);
    };
    // 3 cells over 10 pixels: 0, 3.33, 6.67, 10 rounded half up.
    const float three[6] = {0, 0, 10, 4, 10, 0};
    startUp(rig, 3, three);
    EXPECT_EQ(orientation, 0);
    EXPECT_EQ(edges(columnGrid), (std::vector<int>{0, 3, 7, 10}));
    EXPECT_EQ(edges(rowGrid), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{0, 0, 10, 4}));

    // Orientation 1: a row runs along y from P to R, rows stack along x from R to Q.
    const float upright[6] = {0, 0, 6, 9, 0, 9};
    startUp(rig, 3, upright);
    EXPECT_EQ(orientation, 1);
    EXPECT_EQ(edges(columnGrid), (std::vector<int>{0, 3, 6, 9}));
    EXPECT_EQ(edges(rowGrid), (std::vector<int>{0, 3, 6}));

    // A y-down device: the row grid runs downwards.
    CellRig down(10, 10, 1);
    startUp(down, 3, three);
    EXPECT_EQ(edges(rowGrid), (std::vector<int>{10, 8, 6}));

    // Skewed: the box holds the fourth corner P + (Q - R); a row steps along P to R, one stretch a
    // cell while cells are at least a device pixel wide, one a pixel of P to R otherwise.
    const float skewed[6] = {0, 0, 2, 8, 4, 2};
    startUp(rig, 2, skewed);
    EXPECT_EQ(orientation, 2);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{-2, 0, 4, 8}));
    EXPECT_EQ(std::vector<float>(skew.column, skew.column + 2), (std::vector<float>{2, 1}));
    EXPECT_EQ(std::vector<float>(skew.rowStep, skew.rowStep + 2), (std::vector<float>{-1, 3}));
    EXPECT_EQ(skew.groups, 2);
    startUp(rig, 1000, skewed);  // P to R is 4.47 pixels long
    EXPECT_EQ(skew.groups, 6);
}

TEST(CellRows, PackedRowsStartOnEvenBytes)
{
    CellRig rig;
    // 4 x 2 at 8 bits: 4 bytes a row; 3 x 2: a pad byte after each row's 3 bytes.
    EXPECT_EQ(rig.scan(cgm_test::Cat({cgm_test::CellHeader(Spec(4, 2, 8, 1)), {1, 2, 3, 4, 5, 6, 7, 8}})), 0);
    EXPECT_EQ(rig.rows(), Expected({{1, 2, 3, 4}, {5, 6, 7, 8}}, 1, 0));
    EXPECT_TRUE(rig.atNextElement());
    EXPECT_EQ(rig.scan(cgm_test::Cat({cgm_test::CellHeader(Spec(3, 2, 8, 1)), {1, 2, 3, 0xee, 5, 6, 7}})), 0);
    EXPECT_EQ(rig.rows(), Expected({{1, 2, 3}, {5, 6, 7}}, 1, 0));
    EXPECT_TRUE(rig.atNextElement());
    // 10 cells of 1 bit take 2 bytes; the rest of the second byte is skipped before the next row.
    EXPECT_EQ(rig.scan(cgm_test::Cat({cgm_test::CellHeader(Spec(10, 2, 1, 1)), {0xa5, 0x7f, 0x00, 0xc0}})), 0);
    EXPECT_EQ(rig.rows(), Expected({{1, 0, 1, 0, 0, 1, 0, 1, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}}, 1, 0));
    EXPECT_EQ(rig.out, "");
}

TEST(CellRows, RunLengthRowsAreOneBitStreamBelowEightBits)
{
    struct Case {
        int bits;
        Bytes row;
        std::vector<long long> cells;
    };
    const Case cases[] = {
        // Runs of 3 cells of 5 and 1 of 7: 5, 5, 5, 7.
        {8, {0, 3, 5, 0, 1, 7}, {5, 5, 5, 7}},
        // 16-bit counts and 1-bit colours one after the other: (3, 1) (1, 0) fill 34 bits.
        {1, {0x00, 0x03, 0x80, 0x00, 0x80}, {1, 1, 1, 0}},
        // (2, 3) (2, 1) at 2 bits: 00000000 00000010 11|000000 00000000 10|01|0000
        {2, {0x00, 0x02, 0xc0, 0x00, 0x90}, {3, 3, 1, 1}},
        // (1, 9) (3, 4) at 4 bits: the second count starts in the middle of a byte.
        {4, {0x00, 0x01, 0x90, 0x00, 0x34}, {9, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        CellRig rig;
        Bytes params = cgm_test::CellHeader(Spec(4, 2, c.bits, 0));
        cgm_test::AppendRow(params, c.row);
        cgm_test::AppendRow(params, c.row);
        ASSERT_EQ(rig.scan(params), 0);
        EXPECT_EQ(rig.rows(), Expected({c.cells, c.cells}, 1, 0));
        EXPECT_TRUE(rig.atNextElement());
    }
}

// Every precision and mode, indexed and direct, in one partition, in 1-byte partitions (every
// value of 16 bits or more, and every count of a bit stream, straddles two), split in the header
// or the rows at odd places, and byte-swapped with odd partitions: the same cells each time.
TEST(CellRows, EveryPrecisionAcrossPartitions)
{
    for (int components : {1, 3})
        for (int bits : {1, 2, 4, 8, 16, 24, 32})
            for (int mode : {1, 0}) {
                SCOPED_TRACE(testing::Message() << components << " components, " << bits << " bits, mode " << mode);
                const long long top = bits < 8 ? (1LL << bits) - 1 : components == 1 ? 4095 : 255;
                const int nx = 5, ny = 3;
                Rows rows(ny);
                for (int r = 0; r < ny; ++r)
                    for (int i = 0; i < nx * components; ++i)
                        rows[r].push_back((i / (2 * components) * 7 + r * 3 + i % components) % (top + 1));
                const Bytes params = cgm_test::CellParams(Spec(nx, ny, bits, mode), rows, components);
                const auto expected = Expected(rows, components, static_cast<int>(top));
                CellRig rig;
                rig.quiet = true;
                if (components == 3) rig.direct(static_cast<int>(top));
                const std::size_t n = params.size(), half = n / 2 | 1;
                const std::vector<Partitions> layouts = {{}, Partitions(n, 1), {19, n - 19}, {21, n - 21}, {half, n - half}};
                for (const Partitions& layout : layouts) {
                    ASSERT_EQ(rig.scan(params, layout), 0) << layout.size() << " partitions";
                    ASSERT_EQ(rig.rows(), expected) << layout.size() << " partitions, first " << (layout.empty() ? 0 : layout[0]);
                    ASSERT_TRUE(rig.atNextElement());
                }
                const Partitions odd = {3, 7, params.size() - 10};
                ASSERT_EQ(rig.scan(params, odd, true), 0);
                EXPECT_EQ(rig.rows(), expected);
                EXPECT_TRUE(rig.atNextElement());
            }
}

TEST(CellRows, LocalPrecisionZeroTakesTheMetafilesPrecision)
{
    CellRig rig;
    rig.state.colorIndexPrecision = 16;
    const Rows rows = {{4095, 1, 2, 300}};
    EXPECT_EQ(rig.scan(cgm_test::CellParams(Spec(4, 1, 0, 1), rows, 1, 16)), 0);
    EXPECT_EQ(rig.rows(), Expected(rows, 1, 0));
    EXPECT_EQ(rig.cells.precision, 16);
}

// A colour for each of 16 table entries, set by the file's COLOUR TABLE.
COLOR FileTableColor(long long i)
{
    return {static_cast<std::uint8_t>(16 * i), static_cast<std::uint8_t>(255 - 16 * i), static_cast<std::uint8_t>(7 * i)};
}

// The parameters of that COLOUR TABLE: from index 0, the 16 colours at 8 bits a component.
Bytes FileTable()
{
    Bytes table = cgm_test::Int(0, 8);
    for (int i = 0; i < 16; ++i) {
        const COLOR c = FileTableColor(i);
        table = cgm_test::Cat({table, cgm_test::Ints({c.red, c.green, c.blue}, 8)});
    }
    return table;
}

// A 5 x 3 cell array in a whole metafile drawn by the reference renderer through the scan, at one
// device pixel a cell and at three pixels a cell shifted by (2, 1): every pixel is its cell's
// colour, worked out from the values, at every precision and mode, indexed and direct.
TEST(CellPixels, ScannedAndDrawnAtOneAndThreePixelsACell)
{
    const int nx = 5, ny = 3;
    cgm_test::TempDir dir;
    const Bytes table = FileTable();
    for (int components : {1, 3})
        for (int bits : {1, 2, 4, 8, 16, 24, 32})
            for (int mode : {1, 0}) {
                const long long top = components == 1 ? std::min((1LL << std::min(bits, 8)) - 1, 15LL)
                                                      : bits < 8 ? (1LL << bits) - 1 : 255;
                Rows rows(ny);
                for (int r = 0; r < ny; ++r)
                    for (int i = 0; i < nx * components; ++i) rows[r].push_back((i / components * 5 + r * 3 + i % components) % (top + 1));
                // P at the origin, R along x: row 0 is the bottom row.
                CellArraySpec spec{{0, 0, nx, ny, nx, 0}, nx, ny, bits, mode};
                CgmBuilder file;
                file.beginMetafile();
                if (components == 3) file.add(1, 10, cgm_test::Ints({0, 0, 0, top, top, top}, 8));
                file.beginPicture();
                if (components == 3) file.add(2, 2, cgm_test::Ints({1}, 16));
                file.add(2, 6, cgm_test::Ints({0, 0, nx, ny}, 16)).beginBody();
                if (components == 1) file.add(5, 34, table);
                const Bytes bytes = file.add(4, 9, cgm_test::CellParams(spec, rows, components)).endPicture().endMetafile().bytes();
                const auto cells = components == 1 ? std::vector<std::vector<COLOR>>{} : Expected(rows, 3, static_cast<int>(top));
                auto cell = [&](int x, int row) {
                    return components == 1 ? FileTableColor(rows[row][x]) : cells[row][x];
                };
                for (int zoom : {1, 3}) {
                    SCOPED_TRACE(testing::Message() << components << " components, " << bits << " bits, mode " << mode
                                                    << ", zoom " << zoom);
                    const int shiftX = zoom == 1 ? 0 : 2, shiftY = zoom == 1 ? 0 : 1;
                    const int width = nx * zoom + 2 * shiftX, height = ny * zoom + 2 * shiftY;
                    cgm_test::Raster raster(width, height, {1, 2, 3});
                    cgm_test::ScanRun run;
                    run.viewport = {{double(shiftX), double(shiftY), double(shiftX + nx * zoom), double(shiftY + ny * zoom)},
                                    width, height, 1, -1, 1, 0};
                    run.render = raster.table();
                    run.client = &raster;
                    ASSERT_EQ(run.scan(dir.write("c.cgm", bytes)), 0) << run.message;
                    ASSERT_EQ(run.gpeCount, 1);
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x) {
                            const int cx = (x - shiftX) / zoom, cy = (y - shiftY) / zoom;
                            const bool inside = x >= shiftX && y >= shiftY && cx < nx && cy < ny;
                            const COLOR want = inside ? cell(cx, ny - 1 - cy) : COLOR{1, 2, 3};
                            ASSERT_EQ(raster.at(x, y), want) << x << ", " << y;
                        }
                }
            }
}

// One-row cell arrays in a row, as a raster is written: the second has the first's columns but a
// clip that hides its left cells (its boundaries start at the clip's edge), the third the same
// columns unclipped again, the fourth other columns. Each is drawn where its own geometry says,
// in the scan and in a redraw.
TEST(CellPixels, ConsecutiveCellArraysOfSameAndOtherColumns)
{
    const Bytes table = FileTable();
    CgmBuilder file;
    file.beginMetafile().beginPicture().add(2, 6, cgm_test::Ints({0, 0, 8, 4}, 16)).beginBody().add(5, 34, table);
    auto row = [&](long long y, std::vector<long long> cells) {
        const long long nx = static_cast<long long>(cells.size());
        file.add(4, 9, cgm_test::CellParams(CellArraySpec{{0, y, 8, y + 1, 8, y}, nx, 1, 8, 1}, {cells}, 1));
    };
    row(0, {1, 2, 3, 4});
    file.add(3, 5, cgm_test::Ints({3, 0, 8, 4}, 16));
    row(1, {5, 6, 7, 8});
    file.add(3, 5, cgm_test::Ints({0, 0, 8, 4}, 16));
    row(2, {9, 10, 11, 12});
    row(3, {13, 14});
    const Bytes bytes = file.endPicture().endMetafile().bytes();

    // Device row 3 - y; each cell 2 pixels wide, 4 in the last row; the clip leaves x 3 to 7.
    const std::vector<std::vector<int>> want = {{13, 13, 13, 13, 14, 14, 14, 14},
                                                {9, 9, 10, 10, 11, 11, 12, 12},
                                                {0, 0, 0, 6, 7, 7, 8, 8},
                                                {1, 1, 2, 2, 3, 3, 4, 4}};
    cgm_test::TempDir dir;
    cgm_test::Raster raster(8, 4, {1, 2, 3});
    cgm_test::ScanRun run;
    run.viewport = {{0, 0, 8, 4}, 8, 4, 1, -1, 1, 0};
    run.render = raster.table();
    run.client = &raster;
    ASSERT_EQ(run.scan(dir.write("rows.cgm", bytes)), 0) << run.message;
    ASSERT_EQ(run.gpeCount, 4);
    for (bool redrawn : {false, true}) {
        if (redrawn) {
            raster = cgm_test::Raster(8, 4, {1, 2, 3});
            ASSERT_EQ(run.redraw(run.extent), 0) << run.message;
        }
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                const COLOR background{255, 255, 255};  // the picture's default
                EXPECT_EQ(raster.at(x, y), want[y][x] ? FileTableColor(want[y][x]) : background)
                    << x << ", " << y << (redrawn ? " redrawn" : "");
            }
    }
}

TEST(CellVisibility, HalfOutsideTheWindowDeliversVisibleCellsRelativeToTheVisibleArea)
{
    CellRig rig;
    rig.drawPixels();
    Rows rows;
    for (int r = 0; r < 4; ++r) {
        rows.emplace_back();
        for (int i = 0; i < 8; ++i) rows.back().push_back(16 * r + i + 1);
    }
    const float window[4] = {4.5f, 2.5f, 16, 16};
    std::copy(window, window + 4, rig.window);
    ASSERT_EQ(rig.scan(cgm_test::CellParams(Spec(8, 4, 8, 1), rows, 1)), 0);
    // The visible box is x 4.5-8, y 2.5-4: device columns 5-8 and rows 3-4; cells 4-7 of rows 2-3.
    const auto calls = rig.recorder.of(cgm::kCellRowSlot);
    ASSERT_EQ(calls.size(), 2u);
    const cgm::X_CELL_ATTRIBUTES& x = calls[0]->cell();
    EXPECT_EQ(x.columns, 4);
    EXPECT_EQ(x.rows, 2);
    EXPECT_EQ(x.left, 5);
    EXPECT_EQ(x.top, 3);
    EXPECT_EQ(x.width, 4);
    EXPECT_EQ(x.height, 2);
    EXPECT_EQ(calls[0]->columnBoundaries, (std::vector<int>{-1, 0, 1, 2, 3}));
    EXPECT_EQ(calls[0]->rowBoundaries, (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(calls[0]->count, 0);
    EXPECT_EQ(calls[1]->count, 1);
    EXPECT_EQ(rig.rows(), Expected({{37, 38, 39, 40}, {53, 54, 55, 56}}, 1, 0));
    // Drawn inside the window's clip, the pixels are the cells'.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 5 && x < 8 && y >= 3 && y < 4;
            const COLOR want = inside ? TableColor(16 * y + x + 1) : COLOR{255, 255, 255};
            EXPECT_EQ(rig.raster.at(x, y), want) << x << ", " << y;
        }
}

TEST(CellVisibility, YDownDeviceRowsRunUpTheScreen)
{
    CellRig rig(4, 4, 1);
    rig.drawPixels();
    const Rows rows = {{1, 2}, {3, 4}};
    ASSERT_EQ(rig.scan(cgm_test::CellParams(Spec(2, 2, 8, 1), rows, 1)), 0);
    const auto calls = rig.recorder.of(cgm::kCellRowSlot);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]->cell().top, 2);
    EXPECT_EQ(calls[0]->rowBoundaries, (std::vector<int>{2, 1, 0}));
    // VDC y 0 is the bottom of the device: row 0 on device row 3, row 1 on device row 2.
    EXPECT_EQ(rig.raster.at(0, 3), TableColor(1));
    EXPECT_EQ(rig.raster.at(1, 3), TableColor(2));
    EXPECT_EQ(rig.raster.at(0, 2), TableColor(3));
    EXPECT_EQ(rig.raster.at(1, 2), TableColor(4));
    EXPECT_EQ(rig.raster.at(0, 1), (COLOR{255, 255, 255}));
}

// Cells denser than device pixels: one cell a pixel is delivered, the cell under the pixel's
// centre counted from the grid's first edge, with one-pixel boundaries; on a y-down device the
// rows are counted from the bottom edge, where the grid starts.
TEST(CellVisibility, DenserThanThePixelsOneCellAPixel)
{
    // 32 x 8 cells over 8 x 4 pixels; cell i of row r holds index 32 r + i + 1.
    CellArraySpec spec{{0, 0, 8, 4, 8, 0}, 32, 8, 16, 1};
    Rows rows(8);
    for (int r = 0; r < 8; ++r)
        for (int i = 0; i < 32; ++i) rows[r].push_back(32 * r + i + 1);
    struct Case {
        int yFlip;
        std::vector<int> rows;            // delivered, in order
        std::vector<int> rowBoundaries;
    };
    const Case cases[] = {{0, {1, 3, 5, 7}, {0, 1, 2, 3, 4}}, {1, {0, 2, 4, 6}, {4, 3, 2, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yFlip);
        CellRig rig(16, 16, c.yFlip);
        ASSERT_EQ(rig.scan(cgm_test::CellParams(spec, rows, 1)), 0);
        const auto calls = rig.recorder.of(cgm::kCellRowSlot);
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_EQ(calls[0]->cell().columns, 8);
        EXPECT_EQ(calls[0]->cell().rows, 4);
        EXPECT_EQ(calls[0]->columnBoundaries, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(calls[0]->rowBoundaries, c.rowBoundaries);
        Rows delivered;
        for (int r : c.rows) {
            delivered.emplace_back();
            for (int i = 2; i < 32; i += 4) delivered.back().push_back(rows[r][i]);  // cells 2, 6, ..., 30
        }
        EXPECT_EQ(rig.rows(), Expected(delivered, 1, 0));
        // The redraw delivers the same.
        ASSERT_EQ(rig.rescan(rig.window), 0);
        EXPECT_EQ(rig.rows(), Expected(delivered, 1, 0));
    }
}

// A run-length cell array claiming 16,777,216 cells a row in 6 bytes a row costs what its bytes
// and the 16 x 16 device cost: one delivered row a pixel of 16 cells, and work buffers of that size.
TEST(CellVisibility, ClaimsCostWhatTheDeviceShows)
{
    cgm::CellArrayCleanUp();
    CellRig rig;
    rig.state.integerPrecision = 32;
    CellArraySpec spec{{0, 0, 16, 16, 16, 0}, 1 << 24, 20, 8, 0};
    spec.integerPrecision = 32;
    Bytes params = cgm_test::CellHeader(spec);
    for (int r = 0; r < 20; ++r) cgm_test::AppendRow(params, cgm_test::Cat({cgm_test::Int(1 << 24, 32), cgm_test::Int(r + 1, 8)}));
    ASSERT_EQ(rig.scan(params), 0);
    EXPECT_EQ(rig.out, "");
    const auto rowsDrawn = rig.rows();
    ASSERT_EQ(rowsDrawn.size(), 16u);
    for (const auto& row : rowsDrawn) {
        ASSERT_EQ(row.size(), 16u);
        EXPECT_EQ(std::count(row.begin(), row.end(), row[0]), 16);
    }
    const cgm::CellArrayWork& work = cgm::CellWork();
    EXPECT_LE(work.rowCapacity, 16u);
    EXPECT_LE(work.columnCapacity, 17u);
    EXPECT_LE(work.rowGridCapacity, 17u);
}

TEST(CellSkewed, OneQuadrilateralPerRowOfOneColour)
{
    CellRig rig;
    CellArraySpec spec = Spec(4, 3, 8, 1);
    const long long corners[6] = {0, 0, 2, 6, 4, 2};  // P, Q, R: rows step by (Q - R) / 3 = (-2/3, 4/3)
    std::copy(corners, corners + 6, spec.corners);
    const Rows rows = {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 9, 9}};
    ASSERT_EQ(rig.scan(cgm_test::CellParams(spec, rows, 1)), 0);
    EXPECT_TRUE(rig.recorder.of(cgm::kCellRowSlot).empty());
    const auto quads = rig.recorder.of(cgm::kSimplePolygonSlot);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0]->color(), TableColor(1));
    EXPECT_EQ(quads[1]->color(), TableColor(2));
    EXPECT_EQ(quads[2]->color(), TableColor(3));
    EXPECT_EQ(quads[3]->color(), TableColor(9));
    const float step[2] = {-2.0f / 3, 4.0f / 3};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(quads[k]->count, 4);
        ASSERT_EQ(quads[k]->points.size(), 8u);
    }
    // Row 0 from P along to R, its far edge one row step on.
    EXPECT_EQ(quads[0]->points, (std::vector<float>{0, 0, 4, 2, 4 + step[0], 2 + step[1], step[0], step[1]}));
    // Row 2 holds two runs: cells 0-1 and 2-3.
    const float n0[2] = {2 * step[0], 2 * step[1]};
    EXPECT_NEAR(quads[2]->points[0], n0[0], 1e-5);
    EXPECT_NEAR(quads[2]->points[2], n0[0] + 2, 1e-5);
    EXPECT_NEAR(quads[3]->points[0], n0[0] + 2, 1e-5);
    EXPECT_NEAR(quads[3]->points[2], n0[0] + 4, 1e-5);
    EXPECT_NEAR(quads[3]->points[5], 3 * step[1] + 2, 1e-5);
    EXPECT_EQ(rig.cells.rowTable, nullptr);
}

// Cells narrower than device pixels: a row is drawn in one stretch a pixel of P to R (4.47 pixels:
// 6 stretches), each of the colour of the cell at its middle.
TEST(CellSkewed, NarrowCellsAreDrawnInStretchesOfAPixel)
{
    CellRig rig;
    CellArraySpec spec = Spec(64, 3, 8, 1);
    const long long corners[6] = {0, 0, 2, 6, 4, 2};
    std::copy(corners, corners + 6, spec.corners);
    Rows rows(3);
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 64; ++i) rows[r].push_back(i + 1);
    ASSERT_EQ(rig.scan(cgm_test::CellParams(spec, rows, 1)), 0);
    const auto quads = rig.recorder.of(cgm::kSimplePolygonSlot);
    ASSERT_EQ(quads.size(), 18u);
    const int middles[6] = {5, 16, 26, 37, 48, 58};  // (2j + 1) 64 / 12
    for (int k = 0; k < 18; ++k) {
        SCOPED_TRACE(k);
        const int j = k % 6;
        EXPECT_EQ(quads[k]->color(), TableColor(middles[j] + 1));
        // The stretches divide P to R, (4, 2), into six.
        EXPECT_NEAR(quads[k]->points[0], j * 4.0 / 6 + (k / 6) * (-2.0 / 3), 1e-5);
        EXPECT_NEAR(quads[k]->points[2], (j + 1) * 4.0 / 6 + (k / 6) * (-2.0 / 3), 1e-5);
    }
}

TEST(CellProgress, AbortStopsAfterTheCurrentRow)
{
    CellRig rig;
    Rows rows(6, std::vector<long long>(8, 1));
    const Bytes params = cgm_test::CellParams(Spec(8, 6, 8, 1), rows, 1);
    ASSERT_EQ(rig.scan(params), 0);
    ASSERT_NE(rig.cells.rowTable, nullptr);
    // The first threshold falls at the start of row 2: the report after row 1 stops the scan.
    const long long rowTwo = rig.cells.rowTable[2].offset;
    cgm::StatusInit(rowTwo * 5);
    rig.recorder.stopAt = 20;
    EXPECT_EQ(rig.scan(params), 3);
    EXPECT_EQ(rig.recorder.of(cgm::kCellRowSlot).size(), 2u);
    EXPECT_EQ(rig.recorder.of(cgm::kStatusSlot).size(), 1u);
    EXPECT_EQ(rig.cells.rowTable[1].offset, rig.cells.rowTable[0].offset + 8);
    EXPECT_EQ(rig.cells.rowTable[2].offset, -1);  // a redraw stops before the rows never reached
    cgm::StatusInit(kNoProgress);
}

TEST(CellRedraw, OnlyTheVisibleRowsAreReadAgain)
{
    CellRig rig(8, 32);
    rig.countReads = true;
    Rows rows;
    for (int r = 0; r < 32; ++r) rows.push_back(std::vector<long long>(8, r + 1));
    // Small partitions so that rows start inside partitions and across them.
    const Bytes params = cgm_test::CellParams(Spec(8, 32, 8, 1), rows, 1);
    Partitions layout(params.size() / 13, 13);
    layout.push_back(params.size() % 13);
    ASSERT_EQ(rig.scan(params, layout), 0);
    ASSERT_NE(rig.cells.rowTable, nullptr);
    const long long fullRead = rig.reads.bytes;

    // Device rows 21 to 23: rows 20 and 23 touch them and count as visible.
    const float window[4] = {0, 20.5f, 8, 22.5f};
    ASSERT_EQ(rig.rescan(window), 0);
    EXPECT_EQ(rig.rows(), Expected({rows[20], rows[21], rows[22], rows[23]}, 1, 0));
    EXPECT_GE(rig.reads.lowest, rig.cells.rowTable[20].offset);
    // What rows 20 to 23 take with their partition words, and at most the rest of the partition
    // their last byte is in.
    const long long needed = rig.cells.rowTable[24].offset - rig.cells.rowTable[20].offset;
    EXPECT_GE(rig.reads.bytes, needed);
    EXPECT_LT(rig.reads.bytes, needed + 13);
    EXPECT_LT(rig.reads.bytes, fullRead / 4);

    // A single row has no table: its redraw reads it again from the header.
    CellRig one;
    ASSERT_EQ(one.scan(cgm_test::CellParams(Spec(4, 1, 8, 1), {{1, 2, 3, 4}}, 1)), 0);
    EXPECT_EQ(one.cells.rowTable, nullptr);
    ASSERT_EQ(one.rescan(one.window), 0);
    EXPECT_EQ(one.rows(), Expected({{1, 2, 3, 4}}, 1, 0));
}

TEST(CellMalformed, SkippedWithAWarningAndTheScanGoesOn)
{
    struct Case {
        const char* name;
        Bytes params;
        const char* warning;
        int rowsDelivered;
        bool refused;
        int integerPrecision = 16;
    };
    const Rows two = {{1, 2}, {3, 4}};
    CellArraySpec huge = Spec(1 << 30, 1, 8, 1);
    huge.integerPrecision = 32;
    Bytes badRun = cgm_test::CellHeader(Spec(4, 2, 8, 0));
    cgm_test::AppendRow(badRun, {0, 4, 1});
    cgm_test::AppendRow(badRun, {0, 0, 1, 0, 4, 2});
    Bytes pastEnd = cgm_test::CellParams(Spec(2, 3, 8, 1), two, 1);
    const Case cases[] = {
        {"nx 0", cgm_test::CellParams(Spec(0, 2, 8, 1), {}, 1),
         "%YQB-W-CELL, Cell array of 0 x 2 cells at 8 bits skipped: its size cannot be right.\n", 0, true},
        {"ny -1", cgm_test::CellParams(Spec(2, -1, 8, 1), {}, 1),
         "%YQB-W-CELL, Cell array of 2 x -1 cells at 8 bits skipped: its size cannot be right.\n", 0, true},
        {"nx 2^30", cgm_test::CellHeader(huge),
         "%YQB-W-CELL, Cell array of 1073741824 x 1 cells at 8 bits skipped: the cells of a row cannot be right.\n", 0,
         true, 32},
        {"precision 3", cgm_test::CellParams(Spec(2, 2, 3, 1), {}, 1),
         "%YQB-W-CELL, Cell array of 2 x 2 cells at 3 bits skipped: its colour precision cannot be right.\n", 0, true},
        {"row past the file", cgm_test::CellHeader(Spec(30000, 2, 8, 1)),
         "%YQB-W-CELL, Cell array of 30000 x 2 cells at 8 bits skipped: the bytes of a packed row cannot be right.\n",
         0, true},
        {"runs past the file", cgm_test::Cat({cgm_test::CellHeader(Spec(4, 1000, 8, 0)), {0, 4, 1, 0, 0, 4, 2}}),
         "%YQB-W-CELL, Cell array of 4 x 1000 cells at 8 bits skipped: the runs of its rows cannot be right.\n", 0,
         true},
        {"run count 0", badRun,
         "%YQB-W-CELL, Run of 0 cells in row 1 of a cell array: the rest is skipped.\n", 1, false},
        {"rows past the element", pastEnd,
         "%YQB-W-CELL, Row 2 of a cell array runs past the end of its element: the rest is skipped.\n", 2, false},
        {"header past the element", Bytes{0, 1, 0, 2},
         "%YQB-W-CELL, Cell array of 0 x 0 cells at 8 bits skipped: its parameters cannot be right.\n", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool partitioned : {false, true}) {
            CellRig rig;
            rig.state.integerPrecision = c.integerPrecision;
            Partitions layout;
            if (partitioned) layout = {c.params.size() / 2, c.params.size() - c.params.size() / 2};
            EXPECT_EQ(rig.scan(c.params, layout), 0);
            EXPECT_EQ(rig.out, c.warning);
            EXPECT_EQ(static_cast<int>(rig.rows().size()), c.rowsDelivered);
            EXPECT_TRUE(rig.atNextElement());
            EXPECT_EQ(rig.cells.startUpStatus == cgm::kCellArrayRefused, c.refused);
            if (c.refused) {
                EXPECT_EQ(rig.gpe.box[0], 0);  // recorded with its box from the corners
                EXPECT_EQ(rig.cells.rowTable, nullptr);
                // A redraw passes over it quietly.
                EXPECT_EQ(rig.rescan(rig.window), 0);
                EXPECT_EQ(rig.out, "");
            } else {
                // A redraw stops where the first scan stopped.
                EXPECT_EQ(rig.rescan(rig.window), 0);
                EXPECT_EQ(static_cast<int>(rig.rows().size()), c.rowsDelivered);
            }
        }
    }
}

TEST(CellMalformed, TruncatedFileEndsTheScanWithFread)
{
    CellRig rig;
    const Rows rows(4, std::vector<long long>(6, 1));
    CgmBuilder b;
    b.beginMetafile();
    rig.offset = static_cast<long long>(b.size());
    b.add(4, 9, cgm_test::CellParams(Spec(6, 4, 8, 1), rows, 1));
    Bytes bytes = b.bytes();
    bytes.resize(bytes.size() - 7);
    EXPECT_EQ(rig.scanFile(bytes), 1);
    EXPECT_EQ(std::string(rig.message).rfind("%YQB-E-FREAD, Fread error occurred at offset: ", 0), 0u);
}

}  // namespace
