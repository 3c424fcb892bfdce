#pragma once
// What the scan and the redraw share for every primitive kind except text, cell arrays and
// traces: its decoder, its box, its values record and its slot.

namespace cgm {

struct CGM;
struct DATA;
struct GPE;
struct render_struct;

// Decodes an element of the kind from the element area (point lists from firstPoint): the
// decoder's result, which is also the count its slot is called with (points, 2 for a
// RECTANGLE, 0 for the others), or kTooShort.
int DecodeKind(int kind, DATA* data, int length, CGM* cgm, const float* offset, int bandNumber, int firstPoint);

// The box of the decoded element (n points of a point list) with the GPE's attribute record.
void BoxOfKind(const GPE& gpe, int n, DATA* data, float box[4]);

// The values record of an arc: computed into a new record (0 or 2), or restored after a redraw.
int SetValuesOfKind(GPE* gpe, DATA* data, const CGM* cgm, char* message);
void ResetValuesOfKind(const GPE& gpe, const float* offset, DATA* data);

// Calls the kind's slot, which the caller has checked is filled.
void CallSlot(const GPE& gpe, DATA* data, CGM* cgm, int count, render_struct* render, void* client);

// Decodes the element of a recorded point list or fixed primitive again and calls its slot with
// each piece (a long point list in several). The element is in the element area.
void Deliver(const GPE& gpe, DATA* data, int length, CGM* cgm, const float* offset, render_struct* render, void* client);

}  // namespace cgm
