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
