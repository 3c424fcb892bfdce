#pragma once
// Values records of a GPE: what a redraw cannot recompute cheaply. A text keeps its position
// and string; a 3-point arc its centre, radius, start angle and extent; a centre arc its start
// angle and extent. Set* compute them from the decoded element, keep them in a new record and
// write them into the point area; Reset* write them back after a redraw decoded the element
// again. Allocation failures: 2 with the allocator's message.

namespace cgm {

struct CGM;
struct DATA;

// The position P[0], P[1] and the text area's string.
int SetTextValues(void** values, DATA* data, char* message);
// Position (plus the translation, when given), P[2] = P[3] = 0 and the string.
void ResetTextValues(const void* values, const float* offset, DATA* data);
// The stored position, which a text group may move.
float* TextValuesPosition(void* values);

// CIRCULAR ARC 3 POINT: from P[0..5] into P[6..10]; the CLOSE form one slot later.
int SetArcValues(void** values, float* points, const CGM* cgm, char* message);
int SetArcCloseValues(void** values, float* points, const CGM* cgm, char* message);
// CIRCULAR ARC CENTRE: from P[0..6] into P[7..8]; the CLOSE form into P[8..9].
int SetArcCenterValues(void** values, float* points, const CGM* cgm, char* message);
int SetArcCenterCloseValues(void** values, float* points, const CGM* cgm, char* message);

// The centre moves with the translation; angles never do.
void ResetArcValues(const void* values, const float* offset, DATA* data);
void ResetArcCloseValues(const void* values, const float* offset, DATA* data);
void ResetArcCenterValues(const void* values, DATA* data);
void ResetArcCenterCloseValues(const void* values, DATA* data);

}  // namespace cgm
