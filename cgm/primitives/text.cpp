/*
 * Decodes TEXT, RESTRICTED TEXT and APPEND TEXT elements into display-list GPEs and draws them
 * through the fast-text or text slot when the drawing gate lets them through. Each GPE gets a
 * shared attribute record, a values record and a bounding box. A RESTRICTED TEXT that is not final
 * opens a group in cgm->textContinuation and sets textGroupPending. Each later APPEND TEXT joins
 * that group by display-list index until a final one closes it. Closing runs three steps in order:
 * fit the records to the group's box, lay the pieces end to end to get their boxes, then gate and
 * draw the whole group once.
 */
#include "cgm/primitives/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "cgm/display/gpe.h"
#include "cgm/display/text_bounds.h"
#include "cgm/geometry/map.h"
#include "cgm/primitives/decode.h"
#include "cgm/primitives/primitive.h"
#include "cgm/primitives/records.h"
#include "cgm/primitives/values.h"
#include "cgm/render/render.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/messages.h"
#include "cgm/text/text.h"

namespace cgm {

namespace {

// Element ids of the text elements; TextPrimitive sends any id other than 4 and 5 to APPEND TEXT.
enum : int { kText = 4, kRestrictedText = 5, kAppendText = 6 };

TEXT_ATTRIBUTES* Record(const GPE& gpe) { return static_cast<TEXT_ATTRIBUTES*>(gpe.record); }

// A NaN box marks a piece as unmeasured or drawn only with its group: GroupGpe skips it and the
// drawing pass stops at the first one.
void NoBox(float box[4]) { std::fill(box, box + 4, std::numeric_limits<float>::quiet_NaN()); }

// A text whose data is in DATA: as one line when small enough and the fast-text slot is
// filled, else through the text slot.
void DrawAsText(const GPE& gpe, DATA* data, CGM* cgm, render_struct* render, int threshold, void* client)
{
    LINE_ATTRIBUTES line{};
    // The fast-text slot is tried only when filled. DoFastText fills the two points in DATA and
    // the line record, and it declines tilted or too tall text, which then goes to the text slot.
    if (render->fastText && DoFastText(Record(gpe), gpe.box, data->points(), &line, threshold, &cgm->xform))
        render->fastText(&line, data, cgm, 2, client);
    else
        render->text(Record(gpe), data, cgm, render, client);
}

int AddPiece(ContinueText* group, int index)
{
    // Capacity starts at 4 and doubles when full (4, 8, 16...). On a failed realloc the old array
    // and count stay valid and 2 is returned.
    if (group->pieces == group->capacity) {
        const int capacity = 2 * group->capacity;
        void* grown = std::realloc(group->pieceIndexes, sizeof(int) * static_cast<std::size_t>(capacity));
        if (!grown) return 2;
        group->pieceIndexes = static_cast<int*>(grown);
        group->capacity = capacity;
    }
    group->pieceIndexes[group->pieces++] = index;
    return 0;
}

int Text(PrimitiveScan& s, int length)
{
    // An element too short to decode is skipped with no GPE and no error.
    if (ProcessText(s.data, s.cgm, kText, length, s.cgm->pictureNumber) == kTooShort) return 0;
    // NewGpe appends to the display list, so this GPE's index is *gpeCount - 1.
    GPE* gpe = NewGpe(s, kTextKind);
    if (!gpe) return 2;
    if (int status = SetTextAttributes(gpe, s.cgm, s.fonts, s.hash, s.message)) return status;
    if (int status = SetTextValues(&gpe->values, s.data, s.message)) return status;
    if (int status = TextBoundingBox(Record(*gpe), s.data, s.cgm->textEndPosition, gpe->box, s.message)) return status;
    if (DrawGate(s, *gpe)) DrawAsText(*gpe, s.data, s.cgm, s.render, s.fastTextThreshold, s.client);
    return 0;
}

int RestrictedText(PrimitiveScan& s, int length)
{
    float box[2];
    // final is 0 when APPEND TEXT elements are to complete this text. box receives the width and
    // height the text must fit.
    const int final = ProcessRestrictedText(s.data, s.cgm, kRestrictedText, length, s.cgm->pictureNumber, box);
    if (final == kTooShort) return 0;
    GPE* gpe = NewGpe(s, kTextKind);
    if (!gpe) return 2;
    if (int status = SetTextValues(&gpe->values, s.data, s.message)) return status;
    TEXT_ATTRIBUTES text;
    // The attributes go into a local record first because the box is measured from them before
    // SetRestrictedTextAttributes shares the record into the GPE.
    AssignTextAttributes(&text, s.cgm, s.fonts);
    // A piece that cannot be measured stays undrawn, the scan goes on.
    if (!final || RestrictedTextBoundingBox(&text, box, s.data, s.cgm->textEndPosition, gpe->box, s.message)) NoBox(gpe->box);
    if (int status = SetRestrictedTextAttributes(gpe, &text, s.hash, s.message)) return status;
    if (final) {
        if (DrawGate(s, *gpe)) DrawAsText(*gpe, s.data, s.cgm, s.render, s.fastTextThreshold, s.client);
        return 0;
    }
    // A new group; one still pending is given up.
    EndTextGroup(s.cgm);
    // The group starts with this RESTRICTED TEXT, the GPE just appended, and keeps the width and
    // height it must fill.
    s.cgm->textContinuation = makeContinueText(*s.gpeCount - 1, box);
    if (!s.cgm->textContinuation) {
        SetMessage(s.message, "%%YQB-F-MALLOC, Could not allocate %d bytes.", static_cast<int>(sizeof(ContinueText)));
        return 2;
    }
    // Until a final APPEND TEXT clears this flag, every APPEND TEXT joins the group instead of
    // being drawn alone.
    s.cgm->textGroupPending = 1;
    return 0;
}

// The group's box, for the drawing gate.
GPE GroupGpe(const GPE* gpes, const ContinueText& group)
{
    // The result is a copy of the last piece's GPE, so the display list is untouched and the gate
    // sees that GPE with the union box.
    GPE whole = gpes[group.pieceIndexes[group.pieces - 1]];
    float* box = whole.box;
    for (int i = 0; i < group.pieces; ++i) {
        const float* b = gpes[group.pieceIndexes[i]].box;
        // Unmeasured pieces are left out, and the first measured one seeds a NaN start box.
        // Example: boxes [0,0,10,5] and [10,0,18,5] give [0,0,18,5].
        if (std::isnan(b[0])) continue;
        if (std::isnan(box[0])) std::copy(b, b + 4, box);
        box[0] = std::min(box[0], b[0]);
        box[1] = std::min(box[1], b[1]);
        box[2] = std::max(box[2], b[2]);
        box[3] = std::max(box[3], b[3]);
    }
    return whole;
}

// The final APPEND TEXT of a pending group closes it: the pieces are fitted and laid out
// whether or not they are drawn, so that a redraw finds them as a scan of any window would.
int CloseGroup(PrimitiveScan& s)
{
    GPE* gpes = *s.gpes;
    // Scaling comes before layout because the layout measures each piece with its scaled record.
    if (int status = ScaleRestrictedAppendedText(gpes, s.cgm, s.data, s.fonts, s.hash, *s.gpeCount, s.message)) return status;
    // With no render table this pass only lays the pieces out: it moves each stored position and
    // recomputes every box.
    RenderRestrictedAppendedText(gpes, s.data, nullptr, s.fastTextThreshold, s.cgm, nullptr, s.client, *s.gpeCount);
    const GPE whole = GroupGpe(gpes, *s.cgm->textContinuation);
    // The group is gated once as a whole, so either all its measured pieces are drawn or none are.
    if (DrawGate(s, whole))
        RenderRestrictedAppendedText(gpes, s.data, nullptr, s.fastTextThreshold, s.cgm, s.render, s.client, *s.gpeCount);
    // This runs last because both passes above read the group's piece list.
    EndTextGroup(s.cgm);
    return 0;
}

int AppendText(PrimitiveScan& s, int length)
{
    const int final = ProcessAppendText(s.data, s.cgm, kAppendText, length);
    if (final == kTooShort) return 0;
    GPE* gpe = NewGpe(s, kTextKind);
    if (!gpe) return 2;
    if (int status = SetTextValues(&gpe->values, s.data, s.message)) return status;
    if (int status = SetTextAttributes(gpe, s.cgm, s.fonts, s.hash, s.message)) return status;
    if (TextBoundingBox(Record(*gpe), s.data, s.cgm->textEndPosition, gpe->box, s.message)) NoBox(gpe->box);
    // With no group pending, an APPEND TEXT is an ordinary text drawn on its own.
    if (!s.cgm->textGroupPending) {
        if (DrawGate(s, *gpe)) DrawAsText(*gpe, s.data, s.cgm, s.render, s.fastTextThreshold, s.client);
        return 0;
    }
    // On failure the group stays pending and 1 is returned.
    if (AddPiece(s.cgm->textContinuation, *s.gpeCount - 1)) {
        SetMessage(s.message, "%s", "Memory allocation failure in AppendText\n");
        return 1;
    }
    if (!final) {
        NoBox(gpe->box);  // drawn with its group
        return 0;
    }
    return CloseGroup(s);
}

}  // namespace

ContinueText* makeContinueText(int gpeIndex, const float box[2])
{
    // Both blocks are allocated before either is checked. Since free ignores null, one failure
    // frees the other block and null is returned.
    auto* record = static_cast<ContinueText*>(std::malloc(sizeof(ContinueText)));
    int* pieces = static_cast<int*>(std::malloc(4 * sizeof(int)));
    if (!record || !pieces) {
        std::free(record);
        std::free(pieces);
        return nullptr;
    }
    *record = ContinueText{box[0], box[1], gpeIndex, 1, 4, pieces};
    // The RESTRICTED TEXT is piece 0, so a group starts with 1 piece of capacity 4.
    pieces[0] = gpeIndex;
    return record;
}

void deleteContinueText(ContinueText* record)
{
    if (!record) return;
    std::free(record->pieceIndexes);
    std::free(record);
}

void dumpContinueText(const ContinueText* record)
{
    std::printf("Bounding box is %lf %lf\n", record->boxWidth, record->boxHeight);
    std::printf("Starting index is %d\n", record->index);
}

void EndTextGroup(CGM* cgm)
{
    // The pointer is nulled after freeing so a later EndTextGroup or new group finds nothing to
    // free twice.
    deleteContinueText(cgm->textContinuation);
    cgm->textContinuation = nullptr;
    cgm->textGroupPending = 0;
}

int ScaleRestrictedAppendedText(GPE* gpes, CGM* cgm, DATA* data, FONT_DATA*, HashTables* hash, int, char* message)
{
    const ContinueText& group = *cgm->textContinuation;
    double totalWidth = 0, totalHeight = 0, widest = 0, tallest = 0, tallestCharacter = 0;
    int path = 0;
    // Each piece is reloaded into DATA from its values record, because DATA holds only the element
    // read last.
    for (int i = 0; i < group.pieces; ++i) {
        const GPE& piece = gpes[group.pieceIndexes[i]];
        const TEXT_ATTRIBUTES& t = *Record(piece);
        ResetTextValues(piece.values, nullptr, data);
        // Measured upright, so that widths and heights lie along the axes.
        int alignment[2] = {t.horizontalAlignment, t.verticalAlignment};
        double position[2] = {data->points()[0], data->points()[1]}, corners[4][2], unused[2];
        const double base[2] = {1, 0}, up[2] = {0, 1}, fit[2] = {0, 0};
        if (int status = scan_box(data->text, t.font, t.height, alignment, position, t.spacing, t.expansion, base, up, t.path,
                                  fit, t.continuousHorizontal, t.continuousVertical, corners, &unused[0], &unused[1], message)) {
            std::printf("Error on line %d\n", 112);
            return status;
        }
        // Width is taken from corner 0 to corner 3 along x, height from corner 0 to corner 1 along
        // y.
        const double width = corners[3][0] - corners[0][0], height = corners[1][1] - corners[0][1];
        totalWidth += width;
        totalHeight += height;
        widest = std::max(widest, width);
        tallest = std::max(tallest, height);
        tallestCharacter = std::max(tallestCharacter, static_cast<double>(t.height));
        // The group's path is the last piece's.
        path = t.path;
    }
    // Along a right or left path the pieces sit side by side: widths add and the largest character
    // height is fitted. Up or down, heights add and the widest piece sets the width.
    if (path == 0 || path == 1) totalHeight = tallestCharacter;
    else totalWidth = widest;
    std::printf("%f %f\n", totalWidth, totalHeight);
    const double fx = group.boxWidth / totalWidth, fy = group.boxHeight / totalHeight;
    // A box side of 0 or a group of empty strings fits nothing.
    if (!(std::isfinite(fx) && std::isfinite(fy) && fx > 0 && fy > 0)) return 0;
    for (int i = 0; i < group.pieces; ++i) {
        GPE& piece = gpes[group.pieceIndexes[i]];
        TEXT_ATTRIBUTES scaled = *Record(piece);
        scaled.height = static_cast<float>(scaled.height * fy);
        // Height alone scales the text by fy; multiplying expansion by fx / fy brings the width to
        // fx. Example: a 200 by 10 box, pieces 50 wide, tallest character 5: fy = 2, fx = 4, so
        // height and expansion both double.
        scaled.expansion = static_cast<float>(scaled.expansion * (fx / fy));
        // A scaled copy is shared afresh into each piece, so the record in the attribute tables is
        // never edited in place.
        if (SetRestrictedTextAttributes(&piece, &scaled, hash, message)) {
            std::printf("Error on line %d\n", 158);
            return 2;
        }
    }
    return 0;
}

int RenderRestrictedAppendedText(GPE* gpes, DATA* data, LINE_ATTRIBUTES*, int fastTextThreshold, CGM* cgm,
                                 render_struct* render, void* client, int)
{
    const ContinueText& group = *cgm->textContinuation;
    char message[kMessageSize];
    for (int i = 0; i < group.pieces; ++i) {
        GPE& piece = gpes[group.pieceIndexes[i]];
        // Drawing pass: each piece is reloaded into DATA and drawn like a single text.
        if (render) {
            if (std::isnan(piece.box[0])) break;  // not measured: neither are those after it
            ResetTextValues(piece.values, nullptr, data);
            DrawAsText(piece, data, cgm, render, fastTextThreshold, client);
            continue;
        }
        float* position = TextValuesPosition(piece.values);
        // Every piece after the first starts where the one before ended. The position is written
        // into the values record itself, so ReScanText later finds the laid-out position.
        if (i > 0) std::copy(cgm->textEndPosition, cgm->textEndPosition + 2, position);
        ResetTextValues(piece.values, nullptr, data);
        // A piece that cannot be measured ends the layout: it and every later piece get NaN boxes,
        // and 0 is still returned.
        if (TextBoundingBox(Record(piece), data, cgm->textEndPosition, piece.box, message)) {
            std::printf("Error on line %d\n", 203);
            for (; i < group.pieces; ++i) NoBox(gpes[group.pieceIndexes[i]].box);
            return 0;
        }
    }
    return 0;
}

int DoFastText(const TEXT_ATTRIBUTES* text, const float box[4], float* points, LINE_ATTRIBUTES* line, int threshold,
               const XFORM* xform)
{
    const float *b = text->base, *u = text->up;
    // These are exact zero tests: base along x with up along y is horizontal, base along y with up
    // along x is vertical, and any tilt declines.
    const bool horizontal = b[0] != 0 && b[1] == 0 && u[0] == 0 && u[1] != 0;
    const bool vertical = b[0] == 0 && b[1] != 0 && u[0] != 0 && u[1] == 0;
    if (!horizontal && !vertical) return 0;
    // The height is the box's span across the baseline: y for horizontal text, x for vertical.
    const float h = horizontal ? std::fabs(box[3] - box[1]) : std::fabs(box[2] - box[0]);
    float device;
    xFormScale(&h, &device, 1, xform);
    // Example: horizontal box [0,0,40,6] gives h = 6. If that is 3 device units and threshold is
    // 4, the text becomes the line (0,3)-(40,3).
    if (!std::isfinite(device) || std::round(device) > threshold) return 0;
    if (horizontal) {
        const float middle = (box[1] + box[3]) / 2;
        const float p[4] = {box[0], middle, box[2], middle};
        std::copy(p, p + 4, points);
    } else {
        const float middle = (box[0] + box[2]) / 2;
        const float p[4] = {middle, box[1], middle, box[3]};
        std::copy(p, p + 4, points);
    }
    *line = LINE_ATTRIBUTES{};
    // The width stays in VDC; the other fields are zeroed, so transparency is off.
    line->width = h;
    line->type = 1;
    line->color = text->color;
    return 1;
}

int TextPrimitive(PrimitiveScan& scan, int id, int length)
{
    switch (id) {
    case kText: return Text(scan, length);
    case kRestrictedText: return RestrictedText(scan, length);
    default: return AppendText(scan, length);
    }
}

int ReScanText(const GPE& gpe, DATA* data, CGM* cgm, render_struct* render, int fastTextThreshold, void* client)
{
    float translation[2];
    const float* offset = nullptr;
    // Only a group with a non-zero translation moves the stored position; otherwise no offset is
    // passed.
    if (gpe.group && (gpe.group->dx != 0 || gpe.group->dy != 0)) {
        translation[0] = gpe.group->dx;
        translation[1] = gpe.group->dy;
        offset = translation;
    }
    ResetTextValues(gpe.values, offset, data);
    DrawAsText(gpe, data, cgm, render, fastTextThreshold, client);
    return 0;
}

}  // namespace cgm
