// Pasting: a visible copy of a GPE at an offset, in the list before or after the metafile's own.
#include <algorithm>

#include "cgm/display/hash.h"
#include "cgm/editing/added.h"
#include "cgm/editing/edit.h"
#include "cgm/editing/moves.h"
#include "cgm/primitives/records.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/messages.h"
#include "cgm/traces/records.h"

namespace cgm {

namespace {

template <typename Record>
int Own(Record** record, char* message)
{
    void* copy;
    if (int status = yMalloc(&copy, sizeof(Record), 1, message)) return status;
    *static_cast<Record*>(copy) = **record;
    *record = static_cast<Record*>(copy);
    return 0;
}

// The copy of a CGM+ trace gets its own trace record. The copy of trace 0 makes a new display,
// moved, that the traces pasted after it share; a trace pasted with no such display keeps its
// source's.
int OwnTrace(GPE* gpe, float dx, float dy, char* message)
{
    auto* trace = static_cast<CGM_PLUS_ATTRIBUTES*>(gpe->record);
    if (int status = Own(&trace, message)) return status;
    gpe->record = trace;
    gpe->borrowed = static_cast<std::uint8_t>(gpe->borrowed & ~kBorrowedRecord);
    PasteState& state = CurrentPasteState();
    if (trace->traceNumber == 0 && trace->display) {
        CGM_PLUS_TRACE_DISPLAY* display = trace->display;
        if (int status = Own(&display, message)) return status;
        display->start[0] += dx;
        display->start[1] += dy;
        trace->display = display;
        gpe->borrowed |= kOwnsTraceDisplay;
        state.traceDisplay = display;
    } else if (state.traceDisplay) {
        trace->display = state.traceDisplay;
    }
    return 0;
}

// The copy made and moved, in a node of its own: 0, or a status with nothing left allocated.
int MakeNode(const GPE* source, float dx, float dy, HashTables* hash, AddedGpe** out, char* message)
{
    *out = nullptr;
    void* block;
    if (int status = yMalloc(&block, sizeof(AddedGpe), 1, message)) return status;
    auto* node = static_cast<AddedGpe*>(block);
    node->next = nullptr;
    GPE* copy;
    int status = CpGpe(source, &copy, message);
    if (status) {
        Free(node);
        return status;
    }
    node->gpe = *copy;
    Free(copy);
    GPE* gpe = &node->gpe;
    status = EnsureGroup(gpe, message);
    if (!status) {
        gpe->group->hidden = 0;
        MoveBox(gpe, dx, dy);
        if (gpe->kind == kCgmPlusKind && gpe->record) status = OwnTrace(gpe, dx, dy, message);
        else {
            gpe->group->dx += dx;
            gpe->group->dy += dy;
        }
    }
    if (!status) status = MoveClip(gpe, dx, dy, hash, message);
    if (status) {
        ReleaseGpe(gpe);
        Free(node);
        return status;
    }
    *out = node;
    return 0;
}

}  // namespace

int Paste(AddedGpeLists* added, HashTables* hash, const EDIT_COMMAND* command, float box[4], GPE** newGpe,
          int pasteFirst, int pasteContinue, char* message)
{
    *newGpe = nullptr;
    const bool before = command->flags & kPasteBeforeCommand;
    if (!before && !(command->flags & kPasteAfterCommand)) {
        SetMessage(message, "%%YQB-E-PASTE, PasteNewGpe called with invalid action: %d", static_cast<int>(command->flags));
        return 1;
    }
    AddedGpe* node;
    if (int status = MakeNode(command->word1.gpe, command->word2.f, command->word3.f, hash, &node, message))
        return status;
    // Linked only when whole, so that no redraw finds a half-made node.
    PasteState& state = CurrentPasteState();
    if (!before) {
        if (added->afterTail) added->afterTail->next = node;
        else added->after = node;
        added->afterTail = node;
    } else if (pasteContinue && state.lastPasted && state.lists == added) {
        node->next = state.lastPasted->next;
        state.lastPasted->next = node;
        state.lastPasted = node;
    } else {
        // Continuing with nothing pasted before (into these lists) starts the set.
        node->next = added->before;
        added->before = node;
        if (pasteFirst || pasteContinue) {
            state.lastPasted = node;
            state.lists = added;
        }
    }
    *newGpe = &node->gpe;
    std::copy(node->gpe.box, node->gpe.box + 4, box);
    return 0;
}

}  // namespace cgm
