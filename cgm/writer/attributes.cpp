// Attribute elements (class 5).
#include "elements.h"
#include "kit.h"
#include "params.h"

namespace cgm {
namespace {

// Writes one index parameter as the class 5 element with this id and returns what write returns.
int IndexElement(int id, int index, Context& c, char* message)
{
    return Params(c, message).index(index).write(5, id);
}

int CheckedIndex(int id, int index, int low, int high, const char* refusal, Context& c, char* message)
{
    // The && stops before writing when Check refuses the value, so nothing is emitted for an
    // out-of-range index and the result is false.
    return Check(index, low, high, refusal, message) && IndexElement(id, index, c, message);
}

int CheckedEnum(int id, int value, int low, int high, const char* refusal, Context& c, char* message)
{
    // Works as CheckedIndex does, but the value is written as an enumerated parameter instead of
    // an index.
    return Check(value, low, high, refusal, message) && Params(c, message).enumerated(value).write(5, id);
}

int ColourElement(int id, const Colour& colour, Context& c, char* message)
{
    return Params(c, message).colour(colour).write(5, id);
}

int WidthElement(int id, const VdcValue& width, int mode, Context& c, char* message)
{
    // The caller picks the mode: line width, marker size and edge width each pass their own mode
    // from the context.
    return Params(c, message).width(width, mode).write(5, id);
}

int RealElement(int id, double value, Context& c, char* message)
{
    return Params(c, message).real(value).write(5, id);
}

}  // namespace

int yLineBundleIndex(int index, Context& c, char* message)
{
    return IndexElement(1, index, c, message);
}

int yLineType(int type, Context& c, char* message)
{
    // Line types 1 to 5 are accepted, and marker and edge types use the same range.
    return CheckedIndex(2, type, 1, 5, "Invalid Line Type: %d\n", c, message);
}

int yLineWidth(const VdcValue& width, Context& c, char* message)
{
    return WidthElement(3, width, c.line_width_mode, c, message);
}

int yLineColor(const Colour& colour, Context& c, char* message)
{
    return ColourElement(4, colour, c, message);
}

int yMarkerBundleIndex(int index, Context& c, char* message)
{
    return IndexElement(5, index, c, message);
}

int yMarkerType(int type, Context& c, char* message)
{
    return CheckedIndex(6, type, 1, 5, "Invalid Marker Type: %d\n", c, message);
}

int yMarkerSize(const VdcValue& size, Context& c, char* message)
{
    return WidthElement(7, size, c.marker_size_mode, c, message);
}

int yMarkerColor(const Colour& colour, Context& c, char* message)
{
    return ColourElement(8, colour, c, message);
}

int yTextBundleIndex(int index, Context& c, char* message)
{
    return IndexElement(9, index, c, message);
}

int yTextFontIndex(int index, Context& c, char* message)
{
    return IndexElement(10, index, c, message);
}

int yTextPrecision(int precision, Context& c, char* message)
{
    // Text precision is an enumeration from 0 to 2.
    return CheckedEnum(11, precision, 0, 2, "Invalid Text Precision: %d\n", c, message);
}

int yCharacterExpansionFactor(double factor, Context& c, char* message)
{
    return RealElement(12, factor, c, message);
}

int yCharacterSpacing(double spacing, Context& c, char* message)
{
    return RealElement(13, spacing, c, message);
}

int yTextColor(const Colour& colour, Context& c, char* message)
{
    return ColourElement(14, colour, c, message);
}

int yCharacterHeight(const VdcValue& height, Context& c, char* message)
{
    // Character height is written as a plain VDC value, with no width mode, unlike the line,
    // marker and edge sizes.
    return Params(c, message).vdc(height).write(5, 15);
}

int yCharacterOrientation(const VdcValue& up_x, const VdcValue& up_y, const VdcValue& base_x,
                          const VdcValue& base_y, Context& c, char* message)
{
    // Four VDC values in order: up vector x and y, then base vector x and y.
    return Params(c, message).vdc(up_x).vdc(up_y).vdc(base_x).vdc(base_y).write(5, 16);
}

int yTextPath(int path, Context& c, char* message)
{
    // Text paths 0 to 3 are accepted.
    return CheckedEnum(17, path, 0, 3, "Invalid Text Path: %d\n", c, message);
}

int yTextAlignment(int horizontal, int vertical, double continuous_horizontal, double continuous_vertical,
                   Context& c, char* message)
{
    // Both enumerations are checked before anything is built. They are then written as two
    // enumerated values, followed by the two continuous alignment reals.
    return Check(horizontal, 0, 4, "Invalid Horizontal Alignment: %d\n", message) &&
           Check(vertical, 0, 6, "Invalid Vertical Alignment: %d\n", message) &&
           Params(c, message)
               .enumerated(horizontal)
               .enumerated(vertical)
               .real(continuous_horizontal)
               .real(continuous_vertical)
               .write(5, 18);
}

int yCharacterSetIndex(int index, Context& c, char* message)
{
    return IndexElement(19, index, c, message);
}

int yAlternateCharacterSetIndex(int index, Context& c, char* message)
{
    return IndexElement(20, index, c, message);
}

int yFillBundleIndex(int index, Context& c, char* message)
{
    return IndexElement(21, index, c, message);
}

int yInteriorStyle(int style, Context& c, char* message)
{
    // Interior styles 0 to 4 are accepted.
    return CheckedEnum(22, style, 0, 4, "Invalid Interior Style: %d\n", c, message);
}

int yFillColor(const Colour& colour, Context& c, char* message)
{
    return ColourElement(23, colour, c, message);
}

int yHatchIndex(int index, Context& c, char* message)
{
    // Hatch indexes must be 1 to 6, whereas pattern and bundle indexes are written unchecked.
    return CheckedIndex(24, index, 1, 6, "Invalid Hatch Index: %d\n", c, message);
}

int yPatternIndex(int index, Context& c, char* message)
{
    return IndexElement(25, index, c, message);
}

int yEdgeBundleIndex(int index, Context& c, char* message)
{
    return IndexElement(26, index, c, message);
}

int yEdgeType(int type, Context& c, char* message)
{
    return CheckedIndex(27, type, 1, 5, "Invalid Edge Type: %d\n", c, message);
}

int yEdgeWidth(const VdcValue& width, Context& c, char* message)
{
    return WidthElement(28, width, c.edge_width_mode, c, message);
}

int yEdgeColor(const Colour& colour, Context& c, char* message)
{
    return ColourElement(29, colour, c, message);
}

int yEdgeVisibility(int visibility, Context& c, char* message)
{
    // Edge visibility must be 0 or 1.
    return CheckedEnum(30, visibility, 0, 1, "Invalid Value For Edge Visibility: %d\n", c, message);
}

int yFillReferencePoint(const VdcPoint& point, Context& c, char* message)
{
    return Params(c, message).point(point).write(5, 31);
}

int yPatternSize(const VdcValue& height_x, const VdcValue& height_y, const VdcValue& width_x,
                 const VdcValue& width_y, Context& c, char* message)
{
    // Element 33 follows 31 in this file; element 32, the pattern table, is written by
    // yPatternTable.
    return Params(c, message).vdc(height_x).vdc(height_y).vdc(width_x).vdc(width_y).write(5, 33);
}

int yColorTable(int index, const std::array<int, 3>& rgb, Context& c, char* message)
{
    // The three components become a span of three, so exactly one colour follows the index.
    return yColorTableExtended(index, rgb, c, message);
}

int yColorTableExtended(int index, std::span<const int> colours, Context& c, char* message)
{
    // The index only needs to be non-negative. It is written at the colour index precision,
    // followed by the colours as direct triples, with size()/3 dropping any partial triple: seven
    // values give two colours.
    return Check(index, 0, INT_MAX, "Invalid Color Index: %d\n", message) &&
           Params(c, message)
               .ints(&index, 1, c.colour_index_precision)
               .direct(colours.data(), int(colours.size() / 3))
               .write(5, 34);
}

int yAspectSourceFlags(std::span<const int> pairs, Context& c, char* message)
{
    // The count is rounded down to whole pairs, so five values write four; they are written at the
    // enum precision.
    return Params(c, message).ints(pairs.data(), int(pairs.size() / 2 * 2), c.enum_precision).write(5, 35);
}

int yLineCap(int line_cap, int dash_cap, Context& c, char* message)
{
    // Line cap 1 to 5 and dash cap 1 to 3 are both checked before the two indexes are written.
    return Check(line_cap, 1, 5, "Invalid LineCapIndicator: %d\n", message) &&
           Check(dash_cap, 1, 3, "Invalid DashCapIndicator: %d\n", message) &&
           Params(c, message).index(line_cap).index(dash_cap).write(5, 37);
}

int yLineJoin(int join, Context& c, char* message)
{
    // Join indicators 1 to 4 are accepted.
    return CheckedIndex(38, join, 1, 4, "Invalid LineJoinIndicator: %d\n", c, message);
}

}  // namespace cgm
