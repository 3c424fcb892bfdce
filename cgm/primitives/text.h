#pragma once
// The text primitives: TEXT, RESTRICTED TEXT and APPEND TEXT with their groups, and fast text.
#include <cstdio>

namespace cgm {

struct CGM;
struct DATA;
struct GPE;
struct PrimitiveScan;
struct render_struct;

// One text element of a scan (id 4, 5 or 6): 0 or a status.
int TextPrimitive(PrimitiveScan& scan, int id, int length);

// Redraw of a text GPE from its values record, as one line when it is small enough: 0.
int ReScanText(const GPE& gpe, DATA* data, CGM* cgm, render_struct* render, int fastTextThreshold, void* client);

// Frees the continuation record of a pending group, if any, and clears the pending state.
void EndTextGroup(CGM* cgm);

}  // namespace cgm

namespace cgm {

struct HashTables;
struct LINE_ATTRIBUTES;
struct TEXT_ATTRIBUTES;
struct XFORM;
struct FONT_DATA;

// A RESTRICTED TEXT that is not final waits for the APPEND TEXT elements that complete it; the
// pieces (its GPE first) are fitted into its box together.
struct ContinueText {
    double boxWidth, boxHeight;
    int index;                   // display-list index of the RESTRICTED TEXT
    int pieces;                  // GPEs of the group
    int capacity;
    int* pieceIndexes;           // display-list index of every piece, in order
};

// Null when memory runs out.
ContinueText* makeContinueText(int gpeIndex, const float box[2]);
void deleteContinueText(ContinueText* record);
void dumpContinueText(const ContinueText* record);

// Fits the pieces of the pending group into its box: heights so that the tallest (path right or
// left) or the sum of the heights (up or down) fills the box height, expansions so that the
// widths fill its width; the scaled records are shared into their GPEs. 0 or a status.
int ScaleRestrictedAppendedText(GPE* gpes, CGM* cgm, DATA* data, FONT_DATA* fonts, HashTables* hash, int gpeCount,
                                char* message);

// Lays the pieces out one after another (each from the previous one's end) and, when render is
// given, draws them as texts. 0.
int RenderRestrictedAppendedText(GPE* gpes, DATA* data, LINE_ATTRIBUTES* line, int fastTextThreshold, CGM* cgm,
                                 render_struct* render, void* client, int gpeCount);

// 1 when an axis-aligned text is at most `threshold` device pixels high: points receive the line
// through the middle of its box, line the record to draw it with (width the text's height, type
// 1, the text colour). Else 0.
int DoFastText(const TEXT_ATTRIBUTES* text, const float box[4], float* points, LINE_ATTRIBUTES* line, int threshold,
               const XFORM* xform);

}  // namespace cgm
