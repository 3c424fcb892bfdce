#pragma once
// The stroke text engine: lays a string out in a stroke font and hands its strokes to the
// caller's callbacks (place_string), or measures the text's box without drawing (scan_box).
// Fonts are the files "yfont<number>.font" of the font directory the catalogue names (ygetenv);
// their headers and strokes are read once and cached.
//
// Alignment codes are those of CGM TEXT ALIGNMENT: horizontal 0 normal, 1 left, 2 centre,
// 3 right, 4 continuous; vertical 0 normal, 1 top, 2 cap, 3 half, 4 base, 5 bottom,
// 6 continuous, 7 the middle between base and cap. Paths: 0 right, 1 left, 2 up, 3 down.
// A fit box is a width and a height to fit the text into; both 0 for none.
#include <cstddef>

#include "cgm/render/render.h"

namespace cgm {

struct CGM;

// The callers' message buffers.
inline constexpr std::size_t kTextMessageSize = 512;

// Strokes the string with its first point at origin. mode 0 delivers every filled figure alone
// through polygon; any other mode collects a character's filled figures into one call of
// polygonSet (figureCounts ends with a 0). Centre-line strokes always go to line. An empty
// callback skips that delivery. Points are VDC x, y pairs; cgm, when given, supplies the
// device scale by which arcs are stepped. alignment receives the resolved normal alignment.
// 0, or 1 with the message set when the font cannot be read.
int place_string(const char* text, int mode, int font, double height, int alignment[2], const double origin[2],
                 double spacing, double expansion, const double base[2], const double up[2], int path,
                 const double fit[2], double continuousH, double continuousV, CGM* cgm, StrokeSlot line,
                 StrokeSlot polygon, StrokeSetSlot polygonSet, char* message, void* client);

// The same layout without drawing: corners receives the text box (left-bottom, left-top,
// right-top, right-bottom), position the position after the string; with a fit box, the fit
// scales (left alone without one). Alignment codes out of range become left and base.
int scan_box(const char* text, int font, double height, int alignment[2], double position[2], double spacing,
             double expansion, const double base[2], const double up[2], int path, const double fit[2],
             double continuousH, double continuousV, double corners[4][2], double* fitScaleX, double* fitScaleY,
             char* message);

// Fit mode: 0 (the default) only shrinks a text to its fit box, 1 also enlarges it.
void setNistFlag(int flag);

}  // namespace cgm
