// ProcessCommand: one edit of a GPE, its undo command and the boxes to repaint.
#include <algorithm>
#include <cstring>

#include "cgm/display/hash.h"
#include "cgm/display/text_bounds.h"
#include "cgm/editing/added.h"
#include "cgm/editing/edit.h"
#include "cgm/editing/moves.h"
#include "cgm/primitives/records.h"
#include "cgm/primitives/values.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/messages.h"
#include "cgm/traces/records.h"

namespace cgm {

namespace {

// The inputs and results of one edit.
struct Edit {
    // The command is only read. Each handler fills undo with the command that reverses it.
    const EDIT_COMMAND& command;
    EDIT_COMMAND undo;
    GPE* gpe;
    // Filled by Paste or InsertGpe with the new node's box.
    float nodeBox[4];            // box of the node a paste or insert made
    const char* text;
    HashTables* hash;
    DATA* data;
    char* message;
};

// A wider line or edge, or a larger marker, widens the box by half the change on every side.
void Widen(float box[4], float oldWidth, float newWidth)
{
    // For example, a width going from 2 to 4 gives half = 1, so (0,0,10,10) becomes (-1,-1,11,11).
    // A narrower width shrinks the box by the same rule.
    const float half = (newWidth - oldWidth) * 0.5f;
    box[0] -= half;
    box[1] -= half;
    box[2] += half;
    box[3] += half;
}

float WidthOf(const LINE_ATTRIBUTES& r) { return r.width; }
float WidthOf(const SHAPE_ATTRIBUTES& r) { return r.edgeWidth; }
float WidthOf(const MARKER_ATTRIBUTES& r) { return r.size; }

// Shares the new record into the GPE and widens its box: 0, or 2 with the table's message.
template <typename Record>
int Replace(Edit& e, HashTable& table, const Record& record)
{
    // The old width is read through the old copy, which stays in the table after the GPE moves to
    // the new one.
    const auto* old = static_cast<const Record*>(e.gpe->record);
    // Equal records resolve to one table copy, so the GPE points at the shared copy, never at the
    // caller's record.
    auto* shared = static_cast<const Record*>(HashIt(&table, &record, e.message));
    if (!shared) return 2;
    Widen(e.gpe->box, WidthOf(*old), WidthOf(*shared));
    e.gpe->record = const_cast<Record*>(shared);
    return 0;
}

bool SameVector(const float a[2], const float b[2]) { return a[0] == b[0] && a[1] == b[1]; }

// The changes that move the glyphs: anything else keeps the text's box.
bool ChangesLayout(const TEXT_ATTRIBUTES& a, const TEXT_ATTRIBUTES& b)
{
    // Only font, height, spacing and the base and up vectors are compared, and floats by exact
    // equality.
    return a.font != b.font || a.height != b.height || a.spacing != b.spacing || !SameVector(a.base, b.base) ||
           !SameVector(a.up, b.up);
}

// Lays the text out again: its position and string back in DATA (the string replaced first when
// `text` is given), moved by the group translation, measured with the new record into the box.
int Remeasure(Edit& e, const TEXT_ATTRIBUTES* record, const char* text)
{
    GPE* gpe = e.gpe;
    // A text GPE without its values cannot be laid out again, so this returns 1.
    if (!gpe->values) {
        SetMessage(e.message, "%%YQB-E-EDIT, No text to measure in a primitive of kind %d", gpe->kind);
        return 1;
    }
    // Puts the stored position and string back into DATA before any change is made.
    ResetTextValues(gpe->values, nullptr, e.data);
    if (text) {
        // The string is truncated to kTextSize - 1 characters and always terminated.
        std::strncpy(e.data->text, text, DATA::kTextSize - 1);
        e.data->text[DATA::kTextSize - 1] = '\0';
        void* values = nullptr;
        // The new values are built before the old ones are freed, so a failure leaves the GPE as
        // it was. Borrowed values are not freed, and the new ones are owned, so the borrowed bit
        // is cleared.
        if (int status = SetTextValues(&values, e.data, e.message)) return status;
        if (!(gpe->borrowed & kBorrowedValues)) Free(gpe->values);
        gpe->values = values;
        gpe->borrowed = static_cast<std::uint8_t>(gpe->borrowed & ~kBorrowedValues);
    }
    // The text is measured where it is drawn. For example, position (100, 50) with dx 10 becomes
    // (110, 50).
    if (gpe->group && (gpe->group->dx != 0 || gpe->group->dy != 0)) {
        e.data->points()[0] += gpe->group->dx;
        e.data->points()[1] += gpe->group->dy;
    }
    // A null record measures with the GPE's current record.
    if (record) {
        auto* shared = static_cast<TEXT_ATTRIBUTES*>(HashIt(&e.hash->text, record, e.message));
        if (!shared) return 2;
        gpe->record = shared;
    }
    float end[2];
    return TextBoundingBox(static_cast<const TEXT_ATTRIBUTES*>(gpe->record), e.data, end, gpe->box, e.message);
}

// A new text record, the string replaced, or both.
int TextCommand(Edit& e, const TEXT_ATTRIBUTES* record, bool replaceString)
{
    const auto* old = static_cast<const TEXT_ATTRIBUTES*>(e.gpe->record);
    // Replacing the string with no text given lays out an empty string.
    if (replaceString || (record && ChangesLayout(*old, *record)))
        return Remeasure(e, record, replaceString ? (e.text ? e.text : "") : nullptr);
    // Neither a record nor a new string: nothing changes.
    if (!record) return 0;
    auto* shared = static_cast<TEXT_ATTRIBUTES*>(HashIt(&e.hash->text, record, e.message));
    if (!shared) return 2;
    e.gpe->record = shared;
    return 0;
}

int Move(Edit& e)
{
    // word1 and word2 carry the offsets as floats.
    const float dx = e.command.word1.f, dy = e.command.word2.f;
    GPE* gpe = e.gpe;
    // The clip is moved and a group is ensured before any position changes, so a failure returns
    // with nothing moved.
    if (int status = MoveClip(gpe, dx, dy, e.hash, e.message)) return status;
    if (int status = EnsureGroup(gpe, e.message)) return status;
    // For a trace, only trace 0 moves its display's start point. The box of any trace GPE moves
    // below.
    if (gpe->kind == kCgmPlusKind) {
        // Trace 0 carries its display's start point, and every trace of the display with it.
        auto* trace = static_cast<CGM_PLUS_ATTRIBUTES*>(gpe->record);
        if (trace && trace->traceNumber == 0 && trace->display) {
            trace->display->start[0] += dx;
            trace->display->start[1] += dy;
        }
    } else {
        gpe->group->dx += dx;
        gpe->group->dy += dy;
    }
    MoveBox(gpe, dx, dy);
    // For example, the undo of a move by (5, -3) is a move by (-5, 3).
    e.undo = e.command;
    e.undo.word1.f = -dx;
    e.undo.word2.f = -dy;
    return 0;
}

int Visibility(Edit& e)
{
    if (int status = EnsureGroup(e.gpe, e.message)) return status;
    const std::int32_t v = e.command.word1.i;
    // Only the low byte of the value is stored.
    e.gpe->group->hidden = static_cast<std::uint8_t>(v & 0xff);
    e.undo = e.command;
    // The undo swaps 0 and 1. Any other value is repeated unchanged.
    e.undo.word1.i = v == 0 ? 1 : v == 1 ? 0 : v;
    return 0;
}

// The undo of a record command: the same command with the old record.
void RecordUndo(Edit& e, std::uint32_t flags)
{
    // Must run before the record is replaced. word1 keeps the current table copy, whose address
    // stays valid until the table is freed.
    e.undo = e.command;
    e.undo.flags = flags;
    e.undo.word1.record = e.gpe->record;
}

int GroupText(Edit& e)
{
    const auto* old = static_cast<const TEXT_ATTRIBUTES*>(e.gpe->record);
    TEXT_ATTRIBUTES record;
    SetGroupTextAttributes(&e.command, &record, e.gpe);
    RecordUndo(e, e.command.flags);
    // When the base or up vector changes, the undo carries the opposite degree index, so that
    // undoing rotates back.
    if (!SameVector(record.base, old->base) || !SameVector(record.up, old->up))
        e.undo.word3.i = GetOppositeDegreeIndex(e.command.word3.i);
    return TextCommand(e, &record, false);
}

template <typename Record>
int Group(Edit& e, HashTable& table, void (*build)(const EDIT_COMMAND*, Record*, const GPE*))
{
    Record record;
    // The record is built from the command and the GPE's current state.
    build(&e.command, &record, e.gpe);
    RecordUndo(e, e.command.flags);
    return Replace(e, table, record);
}

int Apply(Edit& e, CGM* cgm, AddedGpeLists* added, GPE** newGpe, int pasteFirst, int pasteContinue)
{
    const std::uint32_t flags = e.command.flags;
    const void* record = e.command.word1.record;
    // The flags are tested in a fixed order and the first match wins. For example, line and move
    // bits together apply only the line change.
    if (flags & kLineCommand) {
        RecordUndo(e, kLineCommand);
        e.undo.word2.i = e.undo.word3.i = 0;
        return Replace(e, e.hash->line, *static_cast<const LINE_ATTRIBUTES*>(record));
    }
    if (flags & kShapeCommand) {
        RecordUndo(e, kShapeCommand);
        e.undo.word2.i = e.undo.word3.i = 0;
        return Replace(e, e.hash->shape, *static_cast<const SHAPE_ATTRIBUTES*>(record));
    }
    if (flags & kMarkerCommand) {
        RecordUndo(e, kMarkerCommand);
        e.undo.word2.i = e.undo.word3.i = 0;
        return Replace(e, e.hash->marker, *static_cast<const MARKER_ATTRIBUTES*>(record));
    }
    if (flags & (kTextCommand | kTextStringCommand)) {
        const bool attributes = flags & kTextCommand;
        // A string-only edit gets a no-op undo, since the old string is not kept in the command.
        if (attributes) RecordUndo(e, kTextCommand);
        else e.undo = EDIT_COMMAND{kNoOpCommand, {}, {}, {}};
        e.undo.word2.i = e.undo.word3.i = 0;
        return TextCommand(e, attributes ? static_cast<const TEXT_ATTRIBUTES*>(record) : nullptr,
                           flags & kTextStringCommand);
    }
    if (flags & kMoveCommand) return Move(e);
    if (flags & kVisibilityCommand) return Visibility(e);
    if (flags & (kPasteAfterCommand | kPasteBeforeCommand | kInsertAfterCommand | kInsertBeforeCommand)) {
        const bool paste = flags & (kPasteAfterCommand | kPasteBeforeCommand);
        int status = paste ? Paste(added, e.hash, &e.command, e.nodeBox, newGpe, pasteFirst, pasteContinue, e.message)
                           : InsertGpe(e.data, cgm, e.hash, added, &e.command, e.nodeBox, e.text, newGpe, e.message);
        if (status) return status;
        // Only an insert sets auxInUse, which makes ReScanCgm open the aux metafile.
        if (!paste) cgm->auxInUse = 1;
        // The undo of a paste or insert is a visibility command with value 1 on the new node.
        e.undo = EDIT_COMMAND{kVisibilityCommand, {}, {}, {}};
        e.undo.word1.i = 1;
        return 0;
    }
    if (flags & kGroupLineCommand) return Group<LINE_ATTRIBUTES>(e, e.hash->line, SetGroupLineAttributes);
    if (flags & kGroupShapeCommand) return Group<SHAPE_ATTRIBUTES>(e, e.hash->shape, SetGroupShapeAttributes);
    if (flags & kGroupMarkerCommand) return Group<MARKER_ATTRIBUTES>(e, e.hash->marker, SetGroupMarkerAttributes);
    // Any command not matched above, such as a group text command, reaches GroupText.
    return GroupText(e);
}

constexpr std::uint32_t kAnyCommand = kLineCommand | kShapeCommand | kMarkerCommand | kTextCommand | kTextStringCommand |
                                      kMoveCommand | kVisibilityCommand | kPasteAfterCommand | kPasteBeforeCommand |
                                      kInsertAfterCommand | kInsertBeforeCommand | kGroupLineCommand |
                                      kGroupShapeCommand | kGroupMarkerCommand | kGroupTextCommand;

}  // namespace

int ProcessCommand(const EDIT_COMMAND* command, EDIT_COMMAND* undo, GPE* gpe, float oldBox[4], float newBox[4],
                   const char* text, HashTables* hash, DATA* data, CGM* cgm, AddedGpeLists* added, GPE** newGpe,
                   int pasteFirst, int pasteContinue, char* message)
{
    *newGpe = nullptr;
    // A command with none of these bits returns 0 and leaves undo and both boxes untouched.
    if (!(command->flags & kAnyCommand)) return 0;
    Edit e{*command, EDIT_COMMAND{}, gpe, {}, text, hash, data, message};
    // True only for a paste or insert without any single-GPE bit. With such a bit, Apply handles
    // that bit and the boxes come from the GPE.
    const bool makesNode =
        command->flags & (kPasteAfterCommand | kPasteBeforeCommand | kInsertAfterCommand | kInsertBeforeCommand) &&
        !(command->flags & (kLineCommand | kShapeCommand | kMarkerCommand | kTextCommand | kTextStringCommand |
                            kMoveCommand | kVisibilityCommand));
    float before[4] = {};
    // Copied before Apply changes the box.
    if (!makesNode) std::copy(gpe->box, gpe->box + 4, before);
    if (int status = Apply(e, cgm, added, newGpe, pasteFirst, pasteContinue)) return status;
    // For a new node, both boxes are the node's box, so the caller repaints only that area.
    if (makesNode) {
        std::copy(e.nodeBox, e.nodeBox + 4, oldBox);
        std::copy(e.nodeBox, e.nodeBox + 4, newBox);
    } else {
        std::copy(before, before + 4, oldBox);
        std::copy(gpe->box, gpe->box + 4, newBox);
    }
    // Reached only on success. A failed edit returns before edited and undo are written.
    cgm->edited = 1;
    *undo = e.undo;
    return 0;
}

}  // namespace cgm
