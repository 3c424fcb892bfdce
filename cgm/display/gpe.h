#pragma once
// The display list: one small record GPE per graphical primitive, in one array that the caller
// owns and the scan grows. A GPE holds no points: where its element lies in the file, its box,
// its clip and attribute records, and what a redraw needs to decode it again.
#include <cstdint>

namespace cgm {

// Kinds of display-list records.
enum GpeKind : int {
    kNoKind = 0,
    kPolylineKind = 1,
    kDisjointPolylineKind = 2,
    kPolymarkerKind = 3,
    kTextKind = 4,               // TEXT, RESTRICTED TEXT and APPEND TEXT
    kPolygonKind = 7,
    kPolygonSetKind = 8,
    kCellArrayKind = 9,
    kCgmPlusKind = 10,           // GDP -5
    kRectangleKind = 11,
    kCircleKind = 12,
    kArc3PointKind = 13,
    kArc3PointCloseKind = 14,
    kArcCentreKind = 15,
    kArcCentreCloseKind = 16,
    kEllipseKind = 17,
    kEllipticalArcKind = 18,
    kEllipticalArcCloseKind = 19,
    kPipKind = 20,               // GDP -3000
};

// The editing layer's translation and visibility of one GPE.
struct GPE_GROUP {
    float dx, dy;                // added to the element's coordinates at redraw
    std::uint8_t hidden;         // non-zero hides the GPE
};

// What a GPE holds without owning it (bits of GPE::borrowed). A GPE owns its values record, its
// group record and, for kinds 9, 10 and 20, its attribute record, unless marked borrowed here; a
// copy (CpGpe) borrows what it shares with its source. Shared attribute and clip records belong
// to the attribute tables and are never freed with a GPE.
enum : std::uint8_t {
    kBorrowedValues = 1,
    kBorrowedRecord = 2,
    // The one trace of a CGM+ trace display that frees the display (its first trace).
    kOwnsTraceDisplay = 4,
};

// The fields are ordered so that the record packs into 72 bytes: a scan keeps one per primitive.
struct GPE {
    std::int64_t offset;         // file position of the element's header (aux metafile when added)
    float* clip;                 // shared clip rectangle (x min, y min, x max, y max), or null
    float box[4];                // VDC x min, y min, x max, y max, widened by half the line or edge width
    void* record;                // attribute record: shared, or owned for kinds 9, 10, 20
    void* values;                // text or arc values, or null (allocated with yMalloc)
    GPE_GROUP* group;            // or null (allocated with yMalloc)
    std::uint32_t picture;       // picture number
    // The element as the scan read it, so that a redraw reads that element or none: its
    // parameter length (a CELL ARRAY's StreamedLength), class and id.
    std::uint32_t length;
    std::uint8_t elementClass;
    std::uint8_t elementId;
    std::uint8_t kind;           // GpeKind
    std::uint8_t added;          // 1: the element is in the aux metafile
    std::uint8_t drawingMode;
    std::uint8_t vdcIntegerPrecision;
    std::uint8_t vdcRealPrecision;
    std::uint8_t borrowed;       // kBorrowed... and kOwnsTraceDisplay bits
};

static_assert(sizeof(GPE) <= 72, "a display-list record stays small");

// Records allocated at a time: the first block, and the least step by which the array grows (by a
// quarter of its size once that is larger).
// ScanCgm sets 1000, or the number of primitives when it counts them first.
void SetGpeBlock(int b);

// The first block, zeroed: 0, or 2 with "%YQB-F-CALLOC:GpeInit(), Could not allocate %d bytes.".
int GpeInit(GPE** array, char* message);

// The next zeroed record (the count raised by 1), the array grown when full; or null with
// "%YQB-F-REALLOC, Could not realloc %d bytes.". Pointers into the array are invalid after a
// growth: records are referred to by index.
GPE* AddToArray(GPE** array, int* count, char* message);

// Frees what each record owns, then the array. 0.
int GpeFree(GPE* array, int count);

// A new GPE with the source's fields: attribute and clip records shared, group record copied,
// values record copied for text and the circular arcs ("/* -- Unexpected non-NULL AuxPtr! -- */"
// on standard output and shared for any other kind). 0, or 2 with the allocator's message.
int CpGpe(const GPE* source, GPE** copy, char* message);

// Frees what one GPE made by CpGpe owns, and the GPE.
void RmGpe(GPE* gpe);

// Frees what a GPE owns (values, group, its own attribute record, a trace display) and clears
// those fields.
void ReleaseGpe(GPE* gpe);

// Union of the boxes of n GPEs; all 0 for n below 1.
void GroupBoundingBox(GPE** gpes, int n, float box[4]);

// The rectangle with the minimum before the maximum on each axis.
void OrderValues(const float in[4], float out[4]);

int CheckUserExtents();

}  // namespace cgm
