// The aux metafile's elements go through the one CGM writer and its failure policy: a refused
// value or a failed write is reported to the caller, never ends the process.
#include <cmath>

#include "cgm/display/gpe.h"
#include "cgm/editing/aux_elements.h"
#include "cgm/editing/aux_writer.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "cgm/writer/elements.h"

namespace cgm {

namespace {

// count is the number of coordinate values, not points.
std::vector<VdcPoint> Points(int count, const DATA* data, const Context* context)
{
    std::vector<VdcPoint> points;
    AuxSetVdcValues(count, data, context->vdc_type, points);
    return points;
}

}  // namespace

void AuxSetContext(DATA* data, std::FILE* stream, const CGM* cgm, Context* context)
{
    *context = Context{};
    // The element is built in DATA's element area, so that area must not be reused while a write
    // is under way.
    context->buffer.lend(data->element, sizeof data->element);
    context->stream = stream;
    context->vdc_type = cgm->vdcType;
    context->integer_precision = cgm->integerPrecision;
    context->real_precision = cgm->realPrecision;
    context->index_precision = cgm->indexPrecision;
    context->enum_precision = cgm->enumeratedPrecision;
    context->colour_precision = cgm->colorPrecision;
    context->colour_index_precision = cgm->colorIndexPrecision;
    context->vdc_real_precision = cgm->vdcRealPrecision;
    // Always 32, whatever the metafile's own VDC integer precision.
    context->vdc_integer_precision = 32;
}

void AuxSetVdcValues(int count, const DATA* data, int vdcType, std::vector<VdcPoint>& points)
{
    const auto* p = reinterpret_cast<const float*>(data->pointArea);
    // count / 2 points, so an odd last value is dropped. For example, count 5 gives 2 points.
    points.assign(static_cast<std::size_t>(count / 2), VdcPoint{});
    auto value = [vdcType](float v) {
        VdcValue out;
        // Rounds half away from zero: 2.5 becomes 3 and -2.5 becomes -3. A value of 0 takes the
        // second branch, giving -0.5, which truncates to 0.
        if (vdcType == 0) out.i = static_cast<int>(v > 0 ? static_cast<double>(v) + 0.5 : static_cast<double>(v) - 0.5);
        else out.r = v;
        return out;
    };
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = VdcPoint{value(p[2 * i]), value(p[2 * i + 1])};
}

int AuxWritePolyline(int count, const DATA* data, Context* context, char* message)
{
    return yPolyline(Points(count, data, context), *context, message);
}

int AuxWritePolygon(int count, const DATA* data, Context* context, char* message)
{
    return yPolygon(Points(count, data, context), *context, message);
}

int AuxWriteRectangle(int, const DATA* data, Context* context, char* message)
{
    // Takes the first two points as the rectangle's corners; count is ignored.
    const auto p = Points(4, data, context);
    return yRectangle(p[0], p[1], *context, message);
}

int AuxWriteEllipse(int, const DATA* data, Context* context, char* message)
{
    // Takes the centre and the two conjugate diameter endpoints from the first six values.
    const auto p = Points(6, data, context);
    return yEllipse(p[0], p[1], p[2], *context, message);
}

int AuxWriteText(int, const DATA* data, Context* context, char* message)
{
    // Only the text's position point is converted; the string comes from the text area.
    const auto p = Points(2, data, context);
    return yText(p[0], 1, data->text, *context, message);
}

int AuxWriteElement(int kind, int count, DATA* data, const CGM* cgm, std::FILE* stream, char* message)
{
    Context context;
    AuxSetContext(data, stream, cgm, &context);
    int written = 0;
    // Any other kind writes nothing and leaves written at 0.
    switch (kind) {
    case kPolylineKind: written = AuxWritePolyline(count, data, &context, message); break;
    case kPolygonKind: written = AuxWritePolygon(count, data, &context, message); break;
    case kRectangleKind: written = AuxWriteRectangle(count, data, &context, message); break;
    case kEllipseKind: written = AuxWriteEllipse(count, data, &context, message); break;
    case kTextKind: written = AuxWriteText(count, data, &context, message); break;
    default: break;
    }
    // The element writers return 1 on success, which is turned into the 0-or-1 status of the
    // header.
    return written ? 0 : 1;
}

}  // namespace cgm
