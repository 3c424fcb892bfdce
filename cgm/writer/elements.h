/*
 * Declares the writer's entry points, one per CGM element, grouped by element class: delimiters,
 * metafile and picture descriptors, control, graphical primitives and attributes. Each takes the
 * Context set up by yCgmInit and a message buffer that Fail may fill with up to kMessageSize
 * bytes, and returns 1 or 0. Precision and mode elements change how every later parameter is
 * encoded, so they must come before the elements that depend on them. Coordinates come as VdcValue
 * and VdcPoint, colours as Colour, and the context's VDC type and colour selection mode decide
 * which of their fields count.
 */
#pragma once
// One function per CGM element. Each encodes its parameters at the context's current
// precisions and writes the element; it returns 1, or 0 with the text in message (nothing is
// written then). Descriptor and mode elements record their value in the context only after
// the element was written.
#include <array>
#include <span>

#include "context.h"

namespace cgm {

// Delimiters (class 0).
int yNoopId(int n, Context& c, char* message);
// Writes element (0, 1) with name as its one string parameter.
int yBeginMetafile(const char* name, Context& c, char* message);
// Writes element (0, 2) with no parameters; the file stays open until yCgmEnd.
int yEndMetafile(Context& c, char* message);
// Element (0, 3), with the picture's name as a string.
int yBeginPicture(const char* name, Context& c, char* message);
// Element (0, 4), with no parameters.
int yBeginPictureBody(Context& c, char* message);
int yEndPicture(Context& c, char* message);

// Metafile descriptor (class 1).
int yVersion(Context& c, char* message);
// Element (1, 2), with the text as one string.
int yDescription(const char* text, Context& c, char* message);
// Refuses any type other than 0 or 1 before writing, and records the type in vdc_type.
int yVdcType(int type, Context& c, char* message);
// Accepts 8, 16, 24 or 32 and records it in integer_precision, which later integer parameters use.
int yIntegerPrecision(int precision, Context& c, char* message);
// Codes 1 to 4 map to a form and two widths, for example code 4 to fixed 32 and 32; the code is
// recorded in real_precision.
int yRealPrecision(int code, Context& c, char* message);
// Takes the same four values as yIntegerPrecision.
int yIndexPrecision(int precision, Context& c, char* message);
int yColorPrecision(int precision, Context& c, char* message);
int yColorIndexPrecision(int precision, Context& c, char* message);
// Encoded at colour_index_precision and recorded in max_colour_index.
int yMaxColorIndex(int n, Context& c, char* message);
// Minimum red, green and blue, then the maximums; all six are recorded only after the write.
int yColorValueExtent(const std::array<int, 6>& extent, Context& c, char* message);
// `pairs` holds class and id of each element listed, used when neither set is named.
int yMetafileElementsList(int drawing_set, int drawing_plus_control_set, std::span<const int> pairs, Context& c,
                          char* message);
// open 1 starts the list of defaults (the elements written next), open 0 closes it.
int yMetafileDefaultsReplacement(int open, Context& c, char* message);
// One string parameter per name.
int yFontList(std::span<const char* const> names, Context& c, char* message);
// types and names pair up by position and must be the same length.
int yCharacterSetList(std::span<const int> types, std::span<const char* const> names, Context& c, char* message);
// The announcer is written as given, unchecked.
int yCharacterCodingAnnouncer(int announcer, Context& c, char* message);

// Picture descriptor (class 2).
int yScalingMode(int mode, double factor, Context& c, char* message);
// Mode 0 is indexed and 1 is direct, the choice that decides whether a Colour's c[0] alone or all
// three values are meant.
int yColorSelectionMode(int mode, Context& c, char* message);
int yLineWidthSpecificationMode(int mode, Context& c, char* message);
int yMarkerSizeSpecificationMode(int mode, Context& c, char* message);
int yEdgeWidthSpecificationMode(int mode, Context& c, char* message);
// Two corners in VDC; the context keeps separate extents for integer and real VDC.
int yVdcExtent(const VdcPoint& p1, const VdcPoint& p2, Context& c, char* message);
int yBackgroundColor(const std::array<int, 3>& rgb, Context& c, char* message);

// Control (class 3).
int yVdcIntegerPrecision(int precision, Context& c, char* message);
int yVdcRealPrecision(int code, Context& c, char* message);
int yAuxiliaryColor(const Colour& colour, Context& c, char* message);
int yTransparency(int transparency, Context& c, char* message);
int yClipRectangle(const VdcPoint& p1, const VdcPoint& p2, Context& c, char* message);
int yClipIndicator(int indicator, Context& c, char* message);

// Graphical primitives (class 4).
int yPolyline(std::span<const VdcPoint> points, Context& c, char* message);
int yDisjointPolyline(std::span<const VdcPoint> points, Context& c, char* message);
int yPolyMarker(std::span<const VdcPoint> points, Context& c, char* message);
// final tells whether the string is complete; text that is not final can be continued with
// yAppendText.
int yText(const VdcPoint& point, int final, const char* text, Context& c, char* message);
int yRestrictedText(const VdcValue& dx, const VdcValue& dy, const VdcPoint& point, int final, const char* text,
                    Context& c, char* message);
int yAppendText(const char* text, int final, Context& c, char* message);
int yPolygon(std::span<const VdcPoint> points, Context& c, char* message);
// Each vertex has its own edge flag in edge_flags.
int yPolygonSet(std::span<const VdcPoint> points, std::span<const int> edge_flags, Context& c, char* message);
// ny rows of nx cells from `cells`: packed (mode 1) or run-length (mode 0) as EncodeCellData
// takes them; local precision 0 means the colour (index) precision.
int yCellArray(const VdcPoint& p, const VdcPoint& q, const VdcPoint& r, int nx, int ny, int local_precision,
               int mode, std::span<const int> cells, Context& c, char* message);
// Generalized drawing primitive -4, -5 or -3000 from the context's trace records.
int yGdp(int identifier, Context& c, char* message);
int yRectangle(const VdcPoint& p1, const VdcPoint& p2, Context& c, char* message);
int yCircle(const VdcPoint& centre, const VdcValue& radius, Context& c, char* message);
int yCircularArc3Point(const VdcPoint& p1, const VdcPoint& p2, const VdcPoint& p3, Context& c, char* message);
// closure picks how the arc is closed, by pie or by chord.
int yCircularArc3PointClose(const VdcPoint& p1, const VdcPoint& p2, const VdcPoint& p3, int closure, Context& c,
                            char* message);
// dx1, dy1 and dx2, dy2 are the start and end vectors from the centre.
int yCircularArcCenter(const VdcPoint& centre, const VdcValue& dx1, const VdcValue& dy1, const VdcValue& dx2,
                       const VdcValue& dy2, const VdcValue& radius, Context& c, char* message);
int yCircularArcCenterClose(const VdcPoint& centre, const VdcValue& dx1, const VdcValue& dy1, const VdcValue& dx2,
                            const VdcValue& dy2, const VdcValue& radius, int closure, Context& c, char* message);
// cdp1 and cdp2 are the ends of the two conjugate diameters.
int yEllipse(const VdcPoint& centre, const VdcPoint& cdp1, const VdcPoint& cdp2, Context& c, char* message);
int yEllipseArc(const VdcPoint& centre, const VdcPoint& cdp1, const VdcPoint& cdp2, const VdcValue& dx1,
                const VdcValue& dy1, const VdcValue& dx2, const VdcValue& dy2, Context& c, char* message);
int yEllipseArcClose(const VdcPoint& centre, const VdcPoint& cdp1, const VdcPoint& cdp2, const VdcValue& dx1,
                     const VdcValue& dy1, const VdcValue& dx2, const VdcValue& dy2, int closure, Context& c,
                     char* message);

// Attributes (class 5).
int yLineBundleIndex(int index, Context& c, char* message);
int yLineType(int type, Context& c, char* message);
// The context's line_width_mode is 0 for absolute VDC widths and 1 for scaled real ones.
int yLineWidth(const VdcValue& width, Context& c, char* message);
int yLineColor(const Colour& colour, Context& c, char* message);
int yMarkerBundleIndex(int index, Context& c, char* message);
int yMarkerType(int type, Context& c, char* message);
int yMarkerSize(const VdcValue& size, Context& c, char* message);
int yMarkerColor(const Colour& colour, Context& c, char* message);
int yTextBundleIndex(int index, Context& c, char* message);
int yTextFontIndex(int index, Context& c, char* message);
int yTextPrecision(int precision, Context& c, char* message);
int yCharacterExpansionFactor(double factor, Context& c, char* message);
int yCharacterSpacing(double spacing, Context& c, char* message);
int yTextColor(const Colour& colour, Context& c, char* message);
int yCharacterHeight(const VdcValue& height, Context& c, char* message);
int yCharacterOrientation(const VdcValue& up_x, const VdcValue& up_y, const VdcValue& base_x,
                          const VdcValue& base_y, Context& c, char* message);
int yTextPath(int path, Context& c, char* message);
// horizontal and vertical are enumerated alignments; the two reals count only for continuous
// alignment.
int yTextAlignment(int horizontal, int vertical, double continuous_horizontal, double continuous_vertical,
                   Context& c, char* message);
int yCharacterSetIndex(int index, Context& c, char* message);
int yAlternateCharacterSetIndex(int index, Context& c, char* message);
int yFillBundleIndex(int index, Context& c, char* message);
int yInteriorStyle(int style, Context& c, char* message);
int yFillColor(const Colour& colour, Context& c, char* message);
int yHatchIndex(int index, Context& c, char* message);
int yPatternIndex(int index, Context& c, char* message);
int yEdgeBundleIndex(int index, Context& c, char* message);
int yEdgeType(int type, Context& c, char* message);
int yEdgeWidth(const VdcValue& width, Context& c, char* message);
int yEdgeColor(const Colour& colour, Context& c, char* message);
int yEdgeVisibility(int visibility, Context& c, char* message);
int yFillReferencePoint(const VdcPoint& point, Context& c, char* message);
// nx x ny cells (three values each when direct), packed at the local precision.
int yPatternTable(int index, int nx, int ny, int local_precision, std::span<const int> cells, Context& c,
                  char* message);
int yPatternSize(const VdcValue& height_x, const VdcValue& height_y, const VdcValue& width_x,
                 const VdcValue& width_y, Context& c, char* message);
int yColorTable(int index, const std::array<int, 3>& rgb, Context& c, char* message);
// colours.size() / 3 colours from index on.
int yColorTableExtended(int index, std::span<const int> colours, Context& c, char* message);
// Pairs of aspect source flag type and value.
int yAspectSourceFlags(std::span<const int> pairs, Context& c, char* message);
int yLineCap(int line_cap, int dash_cap, Context& c, char* message);
int yLineJoin(int join, Context& c, char* message);

}  // namespace cgm
