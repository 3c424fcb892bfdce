/*
 * Turns one class-4 element into a display-list record and, when the record passes the drawing
 * gate, a callback. GraphicalPrimitive packs its arguments into a PrimitiveScan and routes by
 * element id. Texts, cell arrays and GDPs go to their own handlers. Any other id in range goes to
 * Drawn, which decodes the element, appends a GPE through NewGpe, fills its attribute and values
 * records, computes its box and draws through DrawGate.
 */
#include "cgm/primitives/primitive.h"

#include <algorithm>

#include "cgm/cells/cell_array.h"
#include "cgm/display/clipping.h"
#include "cgm/display/gpe.h"
#include "cgm/display/hash.h"
#include "cgm/primitives/decode.h"
#include "cgm/primitives/forms.h"
#include "cgm/primitives/text.h"
#include "cgm/render/render.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/data.h"
#include "cgm/stream/values.h"
#include "cgm/traces/gdp.h"

namespace cgm {

namespace {

constexpr int kPrimitiveClass = 4;
enum : int { kText = 4, kRestrictedText = 5, kAppendText = 6, kGdp = 10, kLastId = 19 };

// This must pick the same record type that the As casts in forms.cpp read for each kind; shape
// records are the default.
int SetRecord(PrimitiveScan& s, GPE* gpe)
{
    switch (gpe->kind) {
    case kPolylineKind:
    case kDisjointPolylineKind:
    case kArc3PointKind:
    case kArcCentreKind:
    case kEllipticalArcKind: return SetLineAttributes(gpe, s.cgm, s.hash, s.message);
    case kPolymarkerKind: return SetMarkerAttributes(gpe, s.cgm, s.hash, s.message);
    default: return SetShapeAttributes(gpe, s.cgm, s.hash, s.message);
    }
}

// Boxes are min x, min y, max x, max y, so the union takes minima of the first pair and maxima of
// the second.
void Union(float box[4], const float more[4])
{
    box[0] = std::min(box[0], more[0]);
    box[1] = std::min(box[1], more[1]);
    box[2] = std::max(box[2], more[2]);
    box[3] = std::max(box[3], more[3]);
}

// Every primitive but text, cell arrays and GDPs; the element id is its kind.
int Drawn(PrimitiveScan& s, int kind, int length)
{
    const int band = s.cgm->pictureNumber;
    const int n = DecodeKind(kind, s.data, length, s.cgm, nullptr, band, 0);
    // A too-short or unrecognised element is skipped without a GPE and the scan goes on. A null
    // from NewGpe returns 2, which ends the scan.
    if (n == kTooShort) return 0;
    GPE* gpe = NewGpe(s, kind);
    if (!gpe) return 2;
    if (int status = SetRecord(s, gpe)) return status;
    if (int status = SetValuesOfKind(gpe, s.data, s.cgm, s.message)) return status;
    // A point list longer than the point area is bounded piece by piece.
    const Pieces pieces(kind, n);
    // size(0) is 0 for fixed-parameter kinds, whose boxes do not use the count.
    BoxOfKind(*gpe, pieces.size(0), s.data, gpe->box);
    for (int k = 1; k < pieces.count; ++k) {
        DecodeKind(kind, s.data, length, s.cgm, nullptr, band, pieces.first(k));
        float box[4];
        BoxOfKind(*gpe, pieces.size(k), s.data, box);
        Union(gpe->box, box);
    }
    // A GPE that fails the gate stays in the display list; it is only not drawn now.
    if (!DrawGate(s, *gpe)) return 0;
    // With one piece, the areas still hold the element, so the slot is called directly. With
    // several, they hold the last piece, so Deliver decodes again from point 0.
    if (pieces.count == 1) CallSlot(*gpe, s.data, s.cgm, n, s.render, s.client);
    else Deliver(*gpe, s.data, length, s.cgm, nullptr, s.render, s.client);
    return 0;
}

int CellArray(PrimitiveScan& s, int length)
{
    GPE* gpe = NewGpe(s, kCellArrayKind);
    if (!gpe) return 2;
    SetCellAttributes(gpe, s.cgm, s.message);
    const CGM& c = *s.cgm;
    return CellArrayScan(length, s.data, s.cgm, gpe, s.file, s.elementOffset, c.pictureNumber, s.render, s.vdcWindow,
                         s.message, PictureOK(s.pictureSelection, s.pictureSelectionCount, c.banded, c.pictureNumber),
                         s.hash, s.client);
}

int Gdp(PrimitiveScan& s, int length)
{
    int identifier;
    const std::size_t at = GetGdpType(s.data->element, static_cast<std::size_t>(std::max(length, 0)), s.cgm, &identifier);
    // Only these three identifiers are traced; any other GDP gets no GPE.
    if (identifier == -4 || identifier == -5 || identifier == -3000) return TraceGdp(identifier, s, length, at);
    return 0;  // other GDPs are not drawn
}

}  // namespace

GPE* NewGpe(PrimitiveScan& s, int kind)
{
    GPE* gpe = AddToArray(s.gpes, s.gpeCount, s.message);
    // A failure in SetGpeAttributes also yields null, which callers return as status 2.
    if (!gpe || SetGpeAttributes(kind, s.elementOffset, s.cgm, gpe, s.hash, s.message)) return nullptr;
    gpe->elementClass = kPrimitiveClass;
    gpe->elementId = static_cast<std::uint8_t>(s.elementId);
    gpe->length = static_cast<std::uint32_t>(s.elementLength);
    return gpe;
}

bool DrawGate(PrimitiveScan& s, const GPE& gpe)
{
    const CGM& c = *s.cgm;
    // The clip and drawing-mode callbacks are reached only for a GPE whose slot exists and whose
    // picture is selected.
    if (!s.render || !FunctionExists(gpe.kind, s.render)) return false;
    if (!PictureOK(s.pictureSelection, s.pictureSelectionCount, c.banded, c.pictureNumber)) return false;
    if (!ProcessClipping(s.vdcWindow, gpe.clip, gpe.box, nullptr, s.render->clip, &s.cgm->xform, s.client)) return false;
    if (s.render->drawingMode && DrawingModeChanged(gpe.drawingMode)) s.render->drawingMode(gpe.drawingMode, s.client);
    return true;
}

int GraphicalPrimitive(int id, int length, DATA* data, CGM* cgm, TraceContext* traces, std::int64_t elementOffset,
                       GPE** gpes, int* gpeCount, HashTables* hash, std::FILE* file, FONT_DATA* fonts,
                       const float* vdcWindow, render_struct* render, char* message, const int* pictureSelection,
                       int pictureSelectionCount, int fastTextThreshold, void* client)
{
    PrimitiveScan s{data, cgm, traces, elementOffset, id, length, gpes, gpeCount, hash, file, fonts, vdcWindow,
                    render, message, pictureSelection, pictureSelectionCount, fastTextThreshold, client};
    switch (id) {
    case kText:
    case kRestrictedText:
    case kAppendText: return TextPrimitive(s, id, length);
    case kCellArrayId: return CellArray(s, length);
    case kGdp: return Gdp(s, length);
    default:
        // Ids in range that are not a drawable kind reach Drawn and are skipped there as too
        // short.
        if (id < 1 || id > kLastId) {
            UndefinedGraphicalPrimitive();
            return 0;
        }
        return Drawn(s, id, length);
    }
}

}  // namespace cgm
