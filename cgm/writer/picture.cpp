// Picture descriptor and control elements (classes 2 and 3).
#include "elements.h"
#include "kit.h"
#include "params.h"

namespace cgm {
namespace {

// A mode element of one enumerated value, 0 or 1, recorded in field once written.
int ModeElement(int element_class, int id, int mode, const char* refusal, int& field, Context& c, char* message)
{
    // Check runs first, so a mode outside 0..1 writes nothing and leaves field as it was; Then
    // stores mode in field only after the element is written.
    return Check(mode, 0, 1, refusal, message) &&
           Then(Params(c, message).enumerated(mode).write(element_class, id), field, mode);
}

}  // namespace

int yScalingMode(int mode, double factor, Context& c, char* message)
{
    // The range check comes before any parameter is built, so a rejected mode writes nothing.
    if (!Check(mode, 0, 1, "Invalid Scaling Mode: %d\n", message)) return 0;
    // The metric factor is always a 32-bit floating-point real, whatever the real precision.
    if (!Params(c, message).enumerated(mode).reals(&factor, 1, 1).write(2, 1)) return 0;
    // Context changes only after a successful write, so a failed write leaves the scaling state
    // untouched.
    c.scaling_mode = mode;
    // Only mode 1 replaces metric_scale; mode 0 keeps whatever factor was stored before.
    if (mode == 1) c.metric_scale = factor;
    return 1;
}

int yColorSelectionMode(int mode, Context& c, char* message)
{
    // Class 2, id 2; an accepted mode lands in colour_selection_mode.
    return ModeElement(2, 2, mode, "Invalid Color Selection Mode: %d\n", c.colour_selection_mode, c, message);
}

int yLineWidthSpecificationMode(int mode, Context& c, char* message)
{
    return ModeElement(2, 3, mode, "Invalid Line Width Selection Mode: %d\n", c.line_width_mode, c, message);
}

int yMarkerSizeSpecificationMode(int mode, Context& c, char* message)
{
    return ModeElement(2, 4, mode, "Invalid Marker Size Specification Mode: %d\n", c.marker_size_mode, c, message);
}

int yEdgeWidthSpecificationMode(int mode, Context& c, char* message)
{
    return ModeElement(2, 5, mode, "Invalid Edge Width Specification Mode: %d\n", c.edge_width_mode, c, message);
}

int yVdcExtent(const VdcPoint& p1, const VdcPoint& p2, Context& c, char* message)
{
    // The two corners go out as points in the order given, with nothing recorded in Context.
    return Params(c, message).point(p1).point(p2).write(2, 6);
}

int yBackgroundColor(const std::array<int, 3>& rgb, Context& c, char* message)
{
    // The three components are passed as one direct colour.
    return Params(c, message).direct(rgb.data(), 1).write(2, 7);
}

int yVdcIntegerPrecision(int precision, Context& c, char* message)
{
    // Only 16, 24 or 32 pass; the precision is stored in vdc_integer_precision once the element is
    // written.
    return CheckOneOf(precision, {16, 24, 32}, "Illegal Vdc Integer Precision: %d\n", message) &&
           Then(Params(c, message).integer(precision).write(3, 1), c.vdc_integer_precision, precision);
}

int yVdcRealPrecision(int code, Context& c, char* message)
{
    // Delegated with class 3, id 2 and the Context field the accepted code is kept in.
    return RealPrecisionElement(3, 2, code, c.vdc_real_precision, c, message);
}

int yAuxiliaryColor(const Colour& colour, Context& c, char* message)
{
    return Params(c, message).colour(colour).write(3, 3);
}

int yTransparency(int transparency, Context& c, char* message)
{
    // Unlike the mode elements, transparency and the clip indicator are range-checked and written,
    // but nothing in Context records them.
    return Check(transparency, 0, 1, "Invalid Value For Transparency: %d", message) &&
           Params(c, message).enumerated(transparency).write(3, 4);
}

int yClipRectangle(const VdcPoint& p1, const VdcPoint& p2, Context& c, char* message)
{
    // The same two-point layout as the VDC extent, written as class 3, id 5.
    return Params(c, message).point(p1).point(p2).write(3, 5);
}

int yClipIndicator(int indicator, Context& c, char* message)
{
    return Check(indicator, 0, 1, "Invalid Value For Clip Indicator: %d", message) &&
           Params(c, message).enumerated(indicator).write(3, 6);
}

}  // namespace cgm
