// What one GPE owns: copying a GPE for the editing layer and freeing its own records.
#include <cstdio>
#include <cstring>

#include "cgm/cells/cell_array.h"
#include "cgm/display/gpe.h"
#include "cgm/primitives/records.h"
#include "cgm/stream/memory.h"

namespace cgm {

namespace {

// Bytes of the values record of a kind that has one; 0 for the others.
std::size_t ValuesSize(const GPE& gpe)
{
    switch (gpe.kind) {
    // Text values are two floats followed by a NUL-terminated string, and the terminator is
    // counted. Example: "AB" gives 8 + 2 + 1 = 11 bytes.
    case kTextKind: return 2 * sizeof(float) + std::strlen(static_cast<const char*>(gpe.values) + 2 * sizeof(float)) + 1;
    case kArc3PointKind:
    case kArc3PointCloseKind: return 5 * sizeof(float);
    case kArcCentreKind:
    case kArcCentreCloseKind: return 2 * sizeof(float);
    default: return 0;
    }
}

int Duplicate(const void* from, std::size_t size, void** to, char* message)
{
    // yMalloc's non-zero status and message pass straight to the caller.
    if (int status = yMalloc(to, static_cast<int>(size), 1, message)) return status;
    std::memcpy(*to, from, size);
    return 0;
}

bool OwnsRecord(const GPE& gpe)
{
    // Only cell arrays, CGM+ and PIP records can be owned; other kinds point into the shared
    // attribute tables.
    return gpe.record && !(gpe.borrowed & kBorrowedRecord) &&
           (gpe.kind == kCellArrayKind || gpe.kind == kCgmPlusKind || gpe.kind == kPipKind);
}

}  // namespace

void ReleaseGpe(GPE* gpe)
{
    if (OwnsRecord(*gpe)) {
        // The row table hangs off the record, so it is freed before the record that holds its
        // pointer.
        if (gpe->kind == kCellArrayKind) Free(static_cast<CELL_ARRAY_ATTRIBUTES*>(gpe->record)->rowTable);
        // Among GPEs sharing a trace display, only the one marked kOwnsTraceDisplay frees it.
        if (gpe->kind == kCgmPlusKind && (gpe->borrowed & kOwnsTraceDisplay))
            Free(static_cast<CGM_PLUS_ATTRIBUTES*>(gpe->record)->display);
        Free(gpe->record);
        gpe->record = nullptr;
    }
    // Values are freed unless borrowed, but the field is cleared either way.
    if (!(gpe->borrowed & kBorrowedValues)) Free(gpe->values);
    gpe->values = nullptr;
    Free(gpe->group);
    gpe->group = nullptr;
}

int CpGpe(const GPE* source, GPE** copy, char* message)
{
    *copy = nullptr;
    void* block;
    if (int status = yMalloc(&block, sizeof(GPE), 1, message)) return status;
    GPE* gpe = static_cast<GPE*>(block);
    *gpe = *source;
    gpe->values = nullptr;
    gpe->group = nullptr;
    // Records the source owns are shared, not owned, by the copy.
    gpe->borrowed = static_cast<std::uint8_t>(source->borrowed & ~(kBorrowedValues | kOwnsTraceDisplay));
    // A record the source owns is marked borrowed in the copy, so freeing the copy leaves it to
    // the source.
    if (OwnsRecord(*source)) gpe->borrowed |= kBorrowedRecord;
    int status = 0;
    if (source->group) {
        void* group;
        status = Duplicate(source->group, sizeof(GPE_GROUP), &group, message);
        gpe->group = static_cast<GPE_GROUP*>(group);
    }
    if (!status && source->values) {
        if (const std::size_t size = ValuesSize(*source)) {
            status = Duplicate(source->values, size, &gpe->values, message);
        } else {
            // With no known size the values cannot be duplicated, so the pointer is shared and
            // marked borrowed.
            std::printf("/* -- Unexpected non-NULL AuxPtr! -- */\n");
            gpe->values = source->values;
            gpe->borrowed |= kBorrowedValues;
        }
    }
    if (status) {
        RmGpe(gpe);
        return status;
    }
    *copy = gpe;
    return 0;
}

void RmGpe(GPE* gpe)
{
    if (!gpe) return;
    ReleaseGpe(gpe);
    Free(gpe);
}

}  // namespace cgm
