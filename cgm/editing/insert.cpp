// Inserting a new primitive: its element appended to the aux metafile, its GPE into a list.
#include <cstring>
#include <memory>

#include "cgm/display/bounds.h"
#include "cgm/display/hash.h"
#include "cgm/display/text_bounds.h"
#include "cgm/editing/added.h"
#include "cgm/editing/aux_writer.h"
#include "cgm/editing/edit.h"
#include "cgm/primitives/records.h"
#include "cgm/primitives/values.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/messages.h"

namespace cgm {

namespace {

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Coordinate values each kind reads: the least, and what the point area holds.
int LeastCount(int kind)
{
    switch (kind) {
    case kRectangleKind: return 4;
    case kEllipseKind: return 6;
    default: return 2;
    }
}
constexpr int kMostCount = static_cast<int>(2 * DATA::kPointCount);

bool Insertable(int kind)
{
    return kind == kPolylineKind || kind == kTextKind || kind == kPolygonKind || kind == kRectangleKind ||
           kind == kEllipseKind;
}

// The record, box and values of the new GPE: 0, 1 when a record cannot be shared, or the status of
// the values record or the text's measurement.
int Describe(GPE* gpe, int count, DATA* data, CGM* cgm, HashTables* hash, const EDIT_COMMAND* command,
             const char* text, char* message)
{
    const int n = count / 2;
    if (gpe->kind == kPolylineKind) {
        gpe->record = HashIt(&hash->line, command->word1.record, message);
        if (!gpe->record) return 1;
        PolylineBoundingBox(n, data, gpe->box, static_cast<const LINE_ATTRIBUTES*>(gpe->record));
        return 0;
    }
    if (gpe->kind != kTextKind) {
        gpe->record = HashIt(&hash->shape, command->word1.record, message);
        if (!gpe->record) return 1;
        const auto* shape = static_cast<const SHAPE_ATTRIBUTES*>(gpe->record);
        if (gpe->kind == kPolygonKind) PolygonBoundingBox(n, data, gpe->box, shape);
        else if (gpe->kind == kRectangleKind) RectangleBoundingBox(2, data, gpe->box, shape);
        else EllipseBoundingBox(data, gpe->box, shape);
        return 0;
    }
    TEXT_ATTRIBUTES record = *static_cast<const TEXT_ATTRIBUTES*>(command->word1.record);
    // The vectors are kept as a mirrored mapping will turn them.
    if (cgm->xform.xMirror) {
        record.base[0] = -record.base[0];
        record.base[1] = -record.base[1];
    }
    if (cgm->xform.yMirror) {
        record.up[0] = -record.up[0];
        record.up[1] = -record.up[1];
    }
    gpe->record = HashIt(&hash->text, &record, message);
    if (!gpe->record) return 1;
    std::strncpy(data->text, text ? text : "", DATA::kTextSize - 1);
    data->text[DATA::kTextSize - 1] = '\0';
    if (int status = SetTextValues(&gpe->values, data, message)) return status;
    float end[2];
    if (int status = TextBoundingBox(static_cast<const TEXT_ATTRIBUTES*>(gpe->record), data, end, gpe->box, message))
        return status;
    // Measuring may use the point area: the element is written from the values kept.
    ResetTextValues(gpe->values, nullptr, data);
    return 0;
}

int Link(AddedGpeLists* added, const GPE& gpe, bool before, GPE** newGpe, char* message)
{
    void* block;
    if (int status = yMalloc(&block, sizeof(AddedGpe), 1, message)) return status;
    auto* node = static_cast<AddedGpe*>(block);
    node->gpe = gpe;
    node->next = nullptr;
    if (before) {
        node->next = added->before;
        added->before = node;
    } else {
        if (added->afterTail) added->afterTail->next = node;
        else added->after = node;
        added->afterTail = node;
    }
    *newGpe = &node->gpe;
    return 0;
}

}  // namespace

int InsertGpe(DATA* data, CGM* cgm, HashTables* hash, AddedGpeLists* added, const EDIT_COMMAND* command, float box[4],
              const char* text, GPE** newGpe, char* message)
{
    std::fill(box, box + 4, 0.0f);
    *newGpe = nullptr;
    if (!(command->flags & (kInsertBeforeCommand | kInsertAfterCommand))) {
        SetMessage(message, "%%YQB-E-INSERT, InsertGpe called with invalid action: %d", static_cast<int>(command->flags));
        return 1;
    }
    const int count = data->flags[0];
    const int kind = data->flags[1];
    if (!Insertable(kind)) {
        SetMessage(message, "%%YQB-E-INSERT, Attempt to insert unsupported gpe: %d", kind);
        return 1;
    }
    // A count beyond what the kind reads or the point area holds would write whatever lies there.
    if (count < LeastCount(kind) || count > kMostCount) {
        SetMessage(message, "%%YQB-E-INSERT, Invalid data count: %d", count);
        return 1;
    }
    std::FILE* opened;
    if (GetAuxFile(&opened, message)) return 1;
    std::unique_ptr<std::FILE, CloseFile> aux(opened);
    // Unbuffered: a failed write is reported by the write that failed.
    std::setvbuf(aux.get(), nullptr, _IONBF, 0);
    fseeko(aux.get(), 0, SEEK_END);

    GPE gpe{};
    gpe.kind = kind;
    gpe.offset = ftello(aux.get());
    gpe.added = 1;
    gpe.vdcIntegerPrecision = 32;
    gpe.vdcRealPrecision = static_cast<std::uint8_t>(cgm->vdcRealPrecision);
    int status = Describe(&gpe, count, data, cgm, hash, command, text, message);
    if (!status && AuxWriteElement(kind, count, data, cgm, aux.get(), message)) status = 1;
    if (std::fclose(aux.release()) != 0 && !status) {
        SetMessage(message, "%s", "%YQB-E-AUX, Could not write aux file.");
        status = 1;
    }
    if (!status) status = Link(added, gpe, command->flags & kInsertBeforeCommand, newGpe, message);
    if (status) {
        ReleaseGpe(&gpe);
        return status;
    }
    std::copy(gpe.box, gpe.box + 4, box);
    return 0;
}

}  // namespace cgm
