#pragma once
// A callback table that fills all 27 slots and records every call: the slot, its count, a copy
// of the attribute record, what DATA holds for that slot, and the rectangles, percentages and
// modes of the other slots. Each call can go on to another table (a Raster, say), so one scan
// both records and draws. The recorder is the client of its own table:
//
//   cgm_test::Recorder recorder;
//   scan.render = recorder.table();
//   scan.client = &recorder;
//   ... recorder.slots() == std::vector<int>{cgm::kClipSlot, cgm::kPolylineSlot}
//   ... recorder.calls[1].line().width, recorder.calls[1].points
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "cgm/geometry/map.h"
#include "cgm/primitives/records.h"
#include "cgm/render/render.h"
#include "cgm/traces/records.h"

namespace cgm_test {

struct RecordedCall {
    int slot = -1;
    // The int argument: points (0, 1, 2, 4, 5, 9, 18-20, 22), visible row (6), 0 or 2 as passed
    // (7, 8, 10-17, 21), percent (24), mode (26).
    int count = 0;
    // A copy of the record handed: the attribute record of slots 0-17 and 21, the colour of 22 and
    // 23; none for the others.
    std::variant<std::monostate, cgm::LINE_ATTRIBUTES, cgm::MARKER_ATTRIBUTES, cgm::SHAPE_ATTRIBUTES,
                 cgm::TEXT_ATTRIBUTES, cgm::X_CELL_ATTRIBUTES, cgm::CGM_PLUS_ATTRIBUTES, cgm::PIP_ATTRIBUTES, cgm::COLOR>
        record;
    const void* recordAddress = nullptr;  // the pointer handed, to see records shared
    // Floats of the point area that the slot reads (x, y pairs of point lists; the fixed values of
    // circles, arcs and ellipses; position of a text; samples of a trace); the points argument of
    // slots 18-20.
    std::vector<float> points;
    std::vector<std::int32_t> flags;      // POLYGON SET edge flags; CGM+ colour indexes
    std::string text;                     // the text area for slot 3
    std::vector<int> figureCounts;        // slot 20
    std::vector<cgm::COLOR> cells;        // slot 6: the row's colours
    std::vector<int> columnBoundaries;    // slot 6: copies of the record's boundaries (its pointers
    std::vector<int> rowBoundaries;       // are null in the copy)
    std::array<double, 4> rectangle{};    // slots 23 and 25
    cgm::XFORM xform{};                   // slots 23 and 25

    const cgm::LINE_ATTRIBUTES& line() const { return std::get<cgm::LINE_ATTRIBUTES>(record); }
    const cgm::MARKER_ATTRIBUTES& marker() const { return std::get<cgm::MARKER_ATTRIBUTES>(record); }
    const cgm::SHAPE_ATTRIBUTES& shape() const { return std::get<cgm::SHAPE_ATTRIBUTES>(record); }
    const cgm::TEXT_ATTRIBUTES& textRecord() const { return std::get<cgm::TEXT_ATTRIBUTES>(record); }
    const cgm::X_CELL_ATTRIBUTES& cell() const { return std::get<cgm::X_CELL_ATTRIBUTES>(record); }
    const cgm::CGM_PLUS_ATTRIBUTES& cgmPlus() const { return std::get<cgm::CGM_PLUS_ATTRIBUTES>(record); }
    const cgm::PIP_ATTRIBUTES& pip() const { return std::get<cgm::PIP_ATTRIBUTES>(record); }
    const cgm::COLOR& color() const { return std::get<cgm::COLOR>(record); }
};

class Recorder {
public:
    // Every slot filled; this recorder is the client to pass with it.
    cgm::render_struct table() const;

    std::vector<RecordedCall> calls;

    // The slots called, in order.
    std::vector<int> slots() const;
    // The calls of one slot, in order.
    std::vector<const RecordedCall*> of(int slot) const;

    // Each call is handed on to the same slot of this table with this client after it is recorded
    // (slot 3 with that table). The status result is then the other table's, when it has one.
    const cgm::render_struct* forward = nullptr;
    void* forwardClient = nullptr;

    // The status slot returns stopValue from the first percentage at or above stopAt (-1: never).
    int stopAt = -1;
    int stopValue = 3;
};

}  // namespace cgm_test
