#pragma once
// The element of an inserted primitive, written to the aux metafile by the CGM writer.
#include <cstdio>

namespace cgm {

struct CGM;
struct DATA;

// Writes the element of one inserted primitive of `kind` (POLYLINE, POLYGON, RECTANGLE, ELLIPSE
// or TEXT) from the count coordinate values of the point area (and for TEXT the text area's string), at the
// metafile's precisions and a VDC integer precision of 32. DATA's element area is the work
// buffer. 0, or 1 with the writer's message (a refused value, a failed write).
int AuxWriteElement(int kind, int count, DATA* data, const CGM* cgm, std::FILE* stream, char* message);

}  // namespace cgm
