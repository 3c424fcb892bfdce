#pragma once
// The aux writer: the CGM writer set up with the metafile's precisions over DATA's element area,
// and the element functions of the primitives an insert can make.
#include <cstdio>
#include <vector>

#include "cgm/writer/context.h"

namespace cgm {

struct CGM;
struct DATA;

// The writer context of one insert: DATA's element area as the work buffer, stream as the output,
// the metafile's VDC type and precisions, VDC integer precision 32.
void AuxSetContext(DATA* data, std::FILE* stream, const CGM* cgm, Context* context);

// The count coordinate values of the point area as (x, y) VDC values: rounded half away from zero
// for integer VDC (type 0), as doubles for real VDC.
void AuxSetVdcValues(int count, const DATA* data, int vdcType, std::vector<VdcPoint>& points);

// 1 when written, else 0 with the writer's message.
int AuxWritePolyline(int count, const DATA* data, Context* context, char* message);
int AuxWritePolygon(int count, const DATA* data, Context* context, char* message);
int AuxWriteRectangle(int count, const DATA* data, Context* context, char* message);
int AuxWriteEllipse(int count, const DATA* data, Context* context, char* message);
int AuxWriteText(int count, const DATA* data, Context* context, char* message);

}  // namespace cgm
