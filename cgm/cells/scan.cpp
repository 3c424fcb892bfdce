// Streaming a cell array: its header, its rows one at a time, the row table that lets a redraw
// start at any row, and what happens to one that is malformed or cut short.
#include <algorithm>
#include <cstdio>
#include <sys/types.h>

#include "cgm/cells/cell_array.h"
#include "cgm/display/clipping.h"
#include "cgm/display/gpe.h"
#include "cgm/primitives/records.h"
#include "cgm/render/render.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/buffered.h"
#include "cgm/stream/data.h"
#include "cgm/stream/element.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/progress.h"

namespace cgm {

namespace {

constexpr long long kMostComponents = 1 << 24;  // cell values of one row

bool ValidPrecision(int bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Bytes of the file from a position on; the file's position is kept.
long long BytesAfter(std::FILE* file, std::int64_t position)
{
    const off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return 0;
    const off_t size = ftello(file);
    if (fseeko(file, here, SEEK_SET) != 0) return 0;
    return std::max<long long>(static_cast<long long>(size) - position, 0);
}

// P, Q, R as floats: integer VDC, or reals with 64-bit forms narrowed.
int ReadCorners(PartitionStream& s, const CellPrecisions& p, float corners[6], char* message)
{
    if (p.vdcType == 1) {
        double wide[6];
        if (int status = Buffered_ygtr(s, 6, corners, wide, p.vdcReal, message)) return status;
        if (p.vdcReal == 2 || p.vdcReal == 4)
            std::transform(wide, wide + 6, corners, [](double v) { return static_cast<float>(v); });
        return 0;
    }
    int values[6];
    if (int status = Buffered_ygtint(s, 6, values, p.vdcInteger, 1, message)) return status;
    std::transform(values, values + 6, corners, [](int v) { return static_cast<float>(v); });
    return 0;
}

// The parameters before the rows: corners (band-shifted), nx, ny, local colour precision (0 kept
// as read) and mode, into the record.
int ReadCellHeader(PartitionStream& s, const CGM* cgm, int bandNumber, CELL_ARRAY_ATTRIBUTES* a, int* precision,
                   char* message)
{
    if (int status = ReadCorners(s, a->read, a->corners, message)) return status;
    float shift;
    if (NeedBandedAdjustment(cgm, bandNumber, &shift))
        for (int i = 0; i < 6; i += 2) a->corners[i] += shift;
    int counts[3];
    if (int status = Buffered_ygtint(s, 3, counts, a->read.integer, 1, message)) return status;
    a->nx = counts[0];
    a->ny = counts[1];
    *precision = counts[2];
    return Buffered_ygtint(s, 1, &a->mode, 16, 1, message);
}

// One scan of a cell array's rows, first or again: the stream, the work state and where the rows go.
class CellArrayPass {
public:
    CellArrayPass(DATA* data, CGM* cgm, GPE* gpe, std::FILE* file, render_struct* render, HashTables* hash,
                  char* message, void* client)
        : data_(data), cgm_(cgm), gpe_(gpe), a_(static_cast<CELL_ARRAY_ATTRIBUTES*>(gpe->record)), render_(render),
          message_(message), client_(client),
          skewed_(coloring_, data, cgm, nonOrtho_, cgm->vdcExtent, render, message, client)
    {
        s_.file = file;
        s_.swapFlag = gpe->added ? 0 : cgm->byteSwap;
        s_.buffer = data->element;
        coloring_.hash = hash;
        // The scan's work buffers; a pass started while another uses them (a redraw from within a
        // status callback) has its own, freed with it.
        if (!CellWork().inUse) work_ = &CellWork();
        work_->inUse = true;
    }
    ~CellArrayPass()
    {
        if (work_ != &own_) {
            work_->inUse = false;
            return;
        }
        FreeCellArrayWork(&own_);
    }
    CellArrayPass(const CellArrayPass&) = delete;
    CellArrayPass& operator=(const CellArrayPass&) = delete;

    CELL_ARRAY_ATTRIBUTES* record() const { return a_; }
    PartitionStream& stream() { return s_; }

    // Indexes are looked up in the snapshot the cell array was read with, within its own entries.
    void setColoring()
    {
        coloring_.table = a_->colorTable;
        coloring_.components = a_->colorTable ? 1 : 3;
        coloring_.highestIndex = a_->colorTable ? a_->colorCount - 1 : 0;
    }

    // Why the counts of the record cannot be right, or null: checked before anything is sized
    // from them.
    const char* refusal(long long fileBytes) const
    {
        const CELL_ARRAY_ATTRIBUTES& a = *a_;
        if (a.nx < 1 || a.ny < 1) return "its size";
        if (!ValidPrecision(a.precision)) return "its colour precision";
        const long long values = static_cast<long long>(a.nx) * coloring_.components;
        if (values > kMostComponents) return "the cells of a row";
        if (a.mode == 1 && (values * a.precision + 7) / 8 > fileBytes) return "the bytes of a packed row";
        if (a.mode != 1 && RunRowsBytes(a.ny, a.read.integer + coloring_.components * a.precision) > fileBytes)
            return "the runs of its rows";
        if (a.ny > fileBytes) return "its rows";  // a row takes one byte at least
        return nullptr;
    }

    // The working corners (paste translation added) and geometry; the box into bbox.
    void setUp(float bbox[4])
    {
        std::copy(a_->corners, a_->corners + 6, corners_);
        if (const GPE_GROUP* g = gpe_->group; g && (g->dx != 0 || g->dy != 0))
            for (int i = 0; i < 6; i += 2) corners_[i] += g->dx, corners_[i + 1] += g->dy;
        CellArrayStartUp(a_->nx, a_->ny, corners_, &nonOrtho_, cgm_, bbox, &columnGrid_, &rowGrid_, &orientation_);
    }

    bool orthogonal() const { return orientation_ != 2; }

    // The visible and delivered rows and columns of an orthogonal cell array (none unless drawn)
    // and the buffer of a delivered row, or, for one that is not, whether it is drawn at all. 0,
    // or 2 with the MALLOC message.
    int visibility(const float bbox[4], const float* vdcWindow, bool drawn)
    {
        columns_ = rows_ = CellSelection{};
        const CellVisibility where{vdcWindow, gpe_->clip, render_, gpe_->drawingMode, client_};
        if (orthogonal()) {
            if (drawn && render_ && render_->cellRow) {
                if (int status = xCellStartUp(columnGrid_, rowGrid_, cgm_, bbox, work_, &columns_, &rows_, &xcell_,
                                              where, orientation_, message_))
                    return status;
                if (int status = GrowCellBuffer(reinterpret_cast<void**>(&work_->row), &work_->rowCapacity,
                                                sizeof(int), columns_.count * coloring_.components, message_))
                    return status;
            }
            xcell_.transparentColorFlag = a_->transparentColorFlag;
            xcell_.transparentColor = a_->transparentColor;
            nextRow_ = 0;
            return 0;
        }
        // Drawn like any other primitive: the window and clip decide, and the clip and drawing-mode
        // callbacks hear of their changes first.
        drawSkewed_ = drawn && render_ && render_->simplePolygon &&
                      ProcessClipping(vdcWindow, gpe_->clip, bbox, nullptr, render_->clip, &cgm_->xform, client_);
        if (drawSkewed_ && render_->drawingMode && DrawingModeChanged(gpe_->drawingMode))
            render_->drawingMode(gpe_->drawingMode, client_);
        return 0;
    }

    bool anythingDrawn() const { return orthogonal() ? rows_.count > 0 : drawSkewed_; }
    // The first and last rows delivered.
    int firstRow() const { return rows_.cell(0); }
    int lastRow() const { return rows_.cell(rows_.count - 1); }

    // Rows from..to: each started on an even byte (its position recorded in the row table when
    // `record`), decoded, delivered when visible, then progress. A row that would run past the
    // element or has a run below 1 ends the cell array with a warning. 0 or a status.
    int rows(int from, int to, bool record, bool deliver)
    {
        CELL_ROW_POSITION* table = a_->rowTable;
        for (int r = from; r <= to; ++r) {
            if (table && !record && table[r].offset < 0) return 0;  // the first scan ended before this row
            int status = AlignToEvenByte(s_, message_);
            if (table && record) table[r] = {s_.fileCounter, s_.unread(), static_cast<std::uint8_t>(s_.last)};
            int badCount = 0;
            if (!status)
                status = ReadCellRow(s_, *a_, coloring_.components, sink(r, deliver), &badCount, message_);
            if (status == kBadRun || status == kPastElement) {
                if (status == kBadRun)
                    std::printf("%%YQB-W-CELL, Run of %d cells in row %d of a cell array: the rest is skipped.\n",
                                badCount, r);
                else
                    std::printf("%%YQB-W-CELL, Row %d of a cell array runs past the end of its element: the rest "
                                "is skipped.\n", r);
                if (record) unreached(r);
                return record ? SkipRestOfElement(s_, message_) : 0;
            }
            if (status) return status;
            if (deliver && (status = this->deliver(r))) return status;
            if (int stop = CheckStatus(render_ ? render_->status : nullptr, s_.fileCounter, client_)) {
                if (record) unreached(r + 1);
                return stop;
            }
        }
        return 0;
    }

private:
    // Bytes of ny run-length rows at least: a run, of runBits, can fill a row but no more, and
    // rows start on even bytes.
    static long long RunRowsBytes(long long ny, long long runBits)
    {
        const long long row = (runBits + 7) / 8;
        return (ny - 1) * (row + row % 2) + row;
    }

    bool delivered(int r) const { return nextRow_ < rows_.count && r == rows_.cell(nextRow_); }

    // Where row r's cells go as they are decoded.
    CellRowSink& sink(int r, bool deliver)
    {
        if (!orthogonal()) {
            if (deliver && drawSkewed_) {
                skewed_.start(r);
                return skewed_;
            }
            picked_.start(nullptr, coloring_.components, nullptr);
            return picked_;
        }
        picked_.start(deliver && delivered(r) ? &columns_ : nullptr, coloring_.components, work_->row);
        return picked_;
    }

    int deliver(int r)
    {
        if (!orthogonal()) {
            if (drawSkewed_) skewed_.finish();
            return 0;
        }
        if (!delivered(r)) return 0;
        return ProcessScan(coloring_, work_->row, columns_.count, data_, cgm_, nextRow_++, &xcell_, render_, message_,
                           client_);
    }

    // Rows from r on have no position: a redraw stops before them.
    void unreached(int r)
    {
        if (!a_->rowTable) return;
        for (int i = r; i < a_->ny; ++i) a_->rowTable[i].offset = -1;
    }

    DATA* data_;
    CGM* cgm_;
    GPE* gpe_;
    CELL_ARRAY_ATTRIBUTES* a_;
    render_struct* render_;
    char* message_;
    void* client_;
    PartitionStream s_;
    CellColoring coloring_{};
    float corners_[6] = {};
    int orientation_ = 0;
    CellArrayWork own_;
    CellArrayWork* work_ = &own_;
    CellGrid columnGrid_, rowGrid_;
    CellSelection columns_, rows_;
    int nextRow_ = 0;            // the next delivered row's place
    DeliveredCells picked_;
    NonOrthoCells nonOrtho_;
    NonOrthoRow skewed_;
    X_CELL_ATTRIBUTES xcell_{};
    bool drawSkewed_ = false;
};

}  // namespace

int CellArrayScan(int length, DATA* data, CGM* cgm, GPE* gpe, std::FILE* file, std::int64_t elementOffset,
                  int bandNumber, render_struct* render, const float vdcWindow[4], char* message, int pictureSelected,
                  HashTables* hash, void* client)
{
    auto* a = static_cast<CELL_ARRAY_ATTRIBUTES*>(gpe->record);
    if (!a) return 2;  // its record could not be allocated: the allocator's message stands
    if (a->startUpStatus == kCellArrayRefused) return 0;
    // A fresh record has no size yet; a redraw finds the one the first scan stored.
    const bool first = a->nx == 0;
    if (first && cgm->colorSelectionMode != 1 && !a->colorTable) return 2;  // no colour-table snapshot
    CellArrayPass pass(data, cgm, gpe, file, render, hash, message, client);
    PartitionStream& s = pass.stream();
    if (int status = OpenPartitions(s, length, elementOffset, message)) return status;
    if (first) {
        // What a redraw checks the element by and decodes it with.
        gpe->length = StreamedLength(length, s.bufferLength, !s.last);
        a->read = {cgm->integerPrecision, cgm->vdcType, cgm->vdcIntegerPrecision, cgm->vdcRealPrecision};
    }
    pass.setColoring();
    const int stored = a->precision;
    int precision = 0;
    int status = ReadCellHeader(s, cgm, bandNumber, a, &precision, message);
    if (status == 1) return status;
    // A redraw keeps the precision the first scan defaulted to, whatever the state is now.
    if (precision == 0) precision = !first ? stored : a->colorTable ? cgm->colorIndexPrecision : cgm->colorPrecision;
    a->precision = precision;
    const char* why = status == kPastElement ? "its parameters" : pass.refusal(BytesAfter(file, s.fileCounter));
    if (why) {
        std::printf("%%YQB-W-CELL, Cell array of %d x %d cells at %d bits skipped: %s cannot be right.\n", a->nx, a->ny,
                    a->precision, why);
        a->startUpStatus = kCellArrayRefused;
        CellArrayBox(a->corners, CellArrayOrientation(a->corners), gpe->box);
        return SkipRestOfElement(s, message);
    }
    pass.setUp(gpe->box);
    if (pass.orthogonal() && a->ny > 1 && !a->rowTable) {
        if ((status = yMalloc(reinterpret_cast<void**>(&a->rowTable), sizeof(CELL_ROW_POSITION), a->ny, message)))
            return status;
        std::fill(a->rowTable, a->rowTable + a->ny, CELL_ROW_POSITION{-1, 0, 0});
    }
    if ((status = pass.visibility(gpe->box, vdcWindow, pictureSelected != 0))) return status;
    if (!a->rowTable && !pass.anythingDrawn()) return SkipRestOfElement(s, message);
    if ((status = pass.rows(0, a->ny - 1, true, pictureSelected != 0))) return status;
    return SkipRestOfElement(s, message);
}

int CellArrayReScan(int, DATA* data, CGM* cgm, GPE* gpe, std::FILE* file, std::int64_t, int, render_struct* render,
                    const float vdcWindow[4], HashTables* hash, char* message, void* client)
{
    const auto* a = static_cast<const CELL_ARRAY_ATTRIBUTES*>(gpe->record);
    if (!a || !a->rowTable || a->startUpStatus != 0) return 0;
    CellArrayPass pass(data, cgm, gpe, file, render, hash, message, client);
    pass.setColoring();
    float bbox[4];
    pass.setUp(bbox);
    if (!pass.orthogonal()) return 0;
    if (int status = pass.visibility(bbox, vdcWindow, true)) return status;
    if (!pass.anythingDrawn()) return 0;
    const CELL_ROW_POSITION& start = a->rowTable[pass.firstRow()];
    if (start.offset < 0) return 0;
    if (int status = ResumePartitions(pass.stream(), start.offset, start.unread, start.last != 0, message)) return status;
    return pass.rows(pass.firstRow(), pass.lastRow(), false, true);
}

}  // namespace cgm
