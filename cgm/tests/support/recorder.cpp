/*
 * Records every callback of the reader. Each slot of the table appends a RecordedCall to calls
 * with the slot, its count, the record's address, a copy of the record, and whatever floats,
 * flags, text or cells that slot reads from DATA. Then it passes the same arguments on to the same
 * slot of forward, with forwardClient, when forward is set and that slot is not null. Status with
 * no forward table answers from stopAt and stopValue, so a test can stop reading at a chosen
 * progress. slots and of read the calls back in order.
 */
#include "recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cgm/stream/data.h"

namespace cgm_test {

namespace {

using cgm::CGM;
using cgm::COLOR;
using cgm::DATA;

// Floats of the point area each slot reads: -1 for a list of `count` points.
constexpr int kFloats[cgm::kSlotCount] = {
    -1, -1, -1, 4, -1, -1, 0, 0, 0, -1, 3, 11, 12, 9, 10, 6, 10, 11, 0, 0, 0, 4, -1, 0, 0, 0, 0,
};

// Negative values give 0 and larger ones stop at the limit, so a bad count cannot read past the
// DATA areas.
std::size_t Clamped(long long n, std::size_t limit) { return static_cast<std::size_t>(std::clamp<long long>(n, 0, static_cast<long long>(limit))); }

std::vector<float> Floats(const float* p, std::size_t n) { return std::vector<float>(p, p + n); }

Recorder& Of(void* client) { return *static_cast<Recorder*>(client); }

// Records what every drawing slot shares; returns the new call.
RecordedCall& Record(void* client, int slot, int count, const void* record, DATA* data)
{
    // The returned reference stays valid only until the next call is appended; each slot is done
    // with it before it forwards.
    RecordedCall& call = Of(client).calls.emplace_back();
    call.slot = slot;
    call.count = count;
    call.recordAddress = record;
    if (data) {
        // Fixed-size slots copy kFloats[slot] floats; list slots copy 2 × count floats, with count
        // clamped to kPointCount points.
        const int floats = kFloats[slot];
        call.points = Floats(data->points(), floats < 0 ? 2 * Clamped(count, DATA::kPointCount) : floats);
    }
    return call;
}

template <class F>
F Next(void* client, int slot)
{
    const cgm::render_struct* forward = Of(client).forward;
    if (!forward) return nullptr;
    F function;
    // Reads the slot's pointer at slot × sizeof(F) from the start of forward, which needs
    // render_struct to be a run of same-sized function pointers in slot order. memcpy takes the
    // bytes without casting the struct, and a null slot comes back null and is not called.
    std::memcpy(&function, reinterpret_cast<const unsigned char*>(forward) + slot * sizeof(F), sizeof function);
    return function;
}

template <int Slot, class R>
int Drawing(R* record, DATA* data, CGM* cgm, int count, void* client)
{
    RecordedCall& call = Record(client, Slot, count, record, data);
    // The record is copied into the call's variant, so it outlives the reader's record.
    if (record) call.record = *record;
    if constexpr (Slot == cgm::kPolygonSetSlot)
        call.flags.assign(data->flags, data->flags + Clamped(count, DATA::kFlagCount));
    if constexpr (Slot == cgm::kCgmPlusSlot) {
        if (record && record->display) {
            // Copies samplesPerTrace floats, not points, clamped to kFlagCount; sample formats 4
            // and 5 also copy as many flags.
            const std::size_t n = Clamped(record->display->samplesPerTrace, DATA::kFlagCount);
            call.points = Floats(data->points(), n);
            if (record->display->sampleFormat == 4 || record->display->sampleFormat == 5)
                call.flags.assign(data->flags, data->flags + n);
        }
    }
    if constexpr (Slot == cgm::kPipSlot) {
        const float samples = data->points()[4];
        // The float at index 4 tells how many more floats follow the first 5: at most 16384, and
        // none when it is not finite.
        call.points = Floats(data->points(), 5 + Clamped(std::isfinite(samples) ? static_cast<long long>(samples) : 0, 16384));
    }
    if constexpr (Slot == cgm::kCellRowSlot) {
        if (record) {
            // One colour per column, at most kPointBytes / 3; the boundary lists hold columns + 1
            // and rows + 1 entries.
            call.cells.assign(data->colors(), data->colors() + Clamped(record->columns, DATA::kPointBytes / 3));
            if (record->columnBoundaries)
                call.columnBoundaries.assign(record->columnBoundaries, record->columnBoundaries + Clamped(record->columns + 1LL, DATA::kPointBytes));
            if (record->rowBoundaries)
                call.rowBoundaries.assign(record->rowBoundaries, record->rowBoundaries + Clamped(record->rows + 1LL, DATA::kPointBytes));
            auto& copy = std::get<cgm::X_CELL_ATTRIBUTES>(call.record);
            // The boundary values now live in the call's own vectors, and the copied record keeps
            // no pointer into the reader's arrays.
            copy.columnBoundaries = copy.rowBoundaries = nullptr;
        }
    }
    if (auto next = Next<int (*)(R*, DATA*, CGM*, int, void*)>(client, Slot))
        next(record, data, cgm, count, Of(client).forwardClient);
    return 0;
}

int Text(cgm::TEXT_ATTRIBUTES* record, DATA* data, CGM* cgm, cgm::render_struct*, void* client)
{
    RecordedCall& call = Record(client, cgm::kTextSlot, 0, record, data);
    if (record) call.record = *record;
    // The text is copied up to its first NUL, or kTextSize bytes when there is none.
    call.text.assign(data->text, strnlen(data->text, DATA::kTextSize));
    if (auto next = Next<cgm::TextSlot>(client, cgm::kTextSlot))
        next(record, data, cgm, const_cast<cgm::render_struct*>(Of(client).forward), Of(client).forwardClient);
    return 0;
}

template <int Slot>
int Stroke(float* points, int count, CGM* cgm, void* client)
{
    RecordedCall& call = Record(client, Slot, count, nullptr, nullptr);
    call.points = Floats(points, 2 * Clamped(count, DATA::kPointCount));
    if (auto next = Next<cgm::StrokeSlot>(client, Slot)) next(points, count, cgm, Of(client).forwardClient);
    return 0;
}

int StrokeSet(float* points, int count, int* figureCounts, CGM* cgm, void* client)
{
    RecordedCall& call = Record(client, cgm::kStrokeFigureSetSlot, count, nullptr, nullptr);
    call.points = Floats(points, 2 * Clamped(count, DATA::kPointCount));
    // Counts are read until they add up to count or one is 0 or less: count 7 with {4, 3, ...}
    // keeps 4 and 3 and reads no third entry.
    for (long long total = 0; total < count && figureCounts[call.figureCounts.size()] > 0;) {
        call.figureCounts.push_back(figureCounts[call.figureCounts.size()]);
        total += call.figureCounts.back();
    }
    if (auto next = Next<cgm::StrokeSetSlot>(client, cgm::kStrokeFigureSetSlot))
        next(points, count, figureCounts, cgm, Of(client).forwardClient);
    return 0;
}

int Background(double rectangle[4], COLOR* color, cgm::XFORM* xform, void* client)
{
    RecordedCall& call = Record(client, cgm::kBackgroundSlot, 0, color, nullptr);
    // The colour is both the recorded record and, through its address, recordAddress.
    call.record = *color;
    std::copy(rectangle, rectangle + 4, call.rectangle.begin());
    call.xform = *xform;
    if (auto next = Next<cgm::BackgroundSlot>(client, cgm::kBackgroundSlot))
        next(rectangle, color, xform, Of(client).forwardClient);
    return 0;
}

int Status(int percent, void* client)
{
    // The percentage is kept as the call's count.
    Record(client, cgm::kStatusSlot, percent, nullptr, nullptr);
    if (auto next = Next<cgm::StatusSlot>(client, cgm::kStatusSlot)) return next(percent, Of(client).forwardClient);
    const Recorder& recorder = Of(client);
    // With no forward table, stopValue is returned once percent reaches stopAt (stopAt 50 stops at
    // 50 or more); a negative stopAt always gives 0.
    return recorder.stopAt >= 0 && percent >= recorder.stopAt ? recorder.stopValue : 0;
}

int Clip(double rectangle[4], cgm::XFORM* xform, void* client)
{
    RecordedCall& call = Record(client, cgm::kClipSlot, 0, nullptr, nullptr);
    std::copy(rectangle, rectangle + 4, call.rectangle.begin());
    call.xform = *xform;
    if (auto next = Next<cgm::ClipSlot>(client, cgm::kClipSlot)) next(rectangle, xform, Of(client).forwardClient);
    return 0;
}

int DrawingMode(int mode, void* client)
{
    // The mode is kept as the call's count.
    Record(client, cgm::kDrawingModeSlot, mode, nullptr, nullptr);
    if (auto next = Next<cgm::DrawingModeSlot>(client, cgm::kDrawingModeSlot)) next(mode, Of(client).forwardClient);
    return 0;
}

}  // namespace

cgm::render_struct Recorder::table() const
{
    using namespace cgm;
    // The order must match render_struct's slots. Each Drawing instance fixes its slot at compile
    // time, which selects kFloats and the slot-specific copies.
    return {
        Drawing<kPolylineSlot, LINE_ATTRIBUTES>,
        Drawing<kDisjointPolylineSlot, LINE_ATTRIBUTES>,
        Drawing<kPolymarkerSlot, MARKER_ATTRIBUTES>,
        Text,
        Drawing<kPolygonSlot, SHAPE_ATTRIBUTES>,
        Drawing<kPolygonSetSlot, SHAPE_ATTRIBUTES>,
        Drawing<kCellRowSlot, X_CELL_ATTRIBUTES>,
        Drawing<kCgmPlusSlot, CGM_PLUS_ATTRIBUTES>,
        Drawing<kPipSlot, PIP_ATTRIBUTES>,
        Drawing<kRectangleSlot, SHAPE_ATTRIBUTES>,
        Drawing<kCircleSlot, SHAPE_ATTRIBUTES>,
        Drawing<kArc3PointSlot, LINE_ATTRIBUTES>,
        Drawing<kArc3PointCloseSlot, SHAPE_ATTRIBUTES>,
        Drawing<kArcCentreSlot, LINE_ATTRIBUTES>,
        Drawing<kArcCentreCloseSlot, SHAPE_ATTRIBUTES>,
        Drawing<kEllipseSlot, SHAPE_ATTRIBUTES>,
        Drawing<kEllipticalArcSlot, LINE_ATTRIBUTES>,
        Drawing<kEllipticalArcCloseSlot, SHAPE_ATTRIBUTES>,
        Stroke<kStrokeLineSlot>,
        Stroke<kStrokeFigureSlot>,
        StrokeSet,
        Drawing<kFastTextSlot, LINE_ATTRIBUTES>,
        Drawing<kSimplePolygonSlot, COLOR>,
        Background,
        Status,
        Clip,
        DrawingMode,
    };
}

std::vector<int> Recorder::slots() const
{
    std::vector<int> out;
    for (const RecordedCall& call : calls) out.push_back(call.slot);
    return out;
}

std::vector<const RecordedCall*> Recorder::of(int slot) const
{
    std::vector<const RecordedCall*> out;
    // Pointers into calls, valid until calls next grows.
    for (const RecordedCall& call : calls)
        if (call.slot == slot) out.push_back(&call);
    return out;
}

}  // namespace cgm_test
