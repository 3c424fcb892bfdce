// Drawing a string: lay it out, align it on the origin along the base and up vectors, and
// stroke every character through the caller's callbacks.
#include <cstdio>

#include "cgm/text/engine.h"
#include "cgm/text/text.h"

namespace cgm {

// Returns LayoutString's status when the font head or a character header cannot be read, and 0
// otherwise. Failures in a single character's strokes are dropped.
int place_string(const char* text, int mode, int font, double height, int alignment[2], const double origin[2],
                 double spacing, double expansion, const double base[2], const double up[2], int path,
                 const double fit[2], double continuousH, double continuousV, CGM* cgm, StrokeSlot line,
                 StrokeSlot polygon, StrokeSetSlot polygonSet, char* message, void* client)
{
    // Static, so its vectors keep their storage from call to call; its contents belong only to the
    // current call.
    static Layout layout;
    FontSlot* slot = nullptr;
    if (const int status = LayoutString(layout, text, font, height, spacing, expansion, path, &slot, message))
        return status;
    const std::size_t n = layout.chars.size();

    auto b = UnitVector(base);
    auto u = UnitVector(up);
    // A fit box applies only when both its width and its height are non-zero. The scales stretch
    // the base and up unit vectors, not the layout itself.
    if (fit[0] != 0 && fit[1] != 0) {
        const auto scales = FitScales(layout.extents, fit);
        for (double& v : b) v *= scales[0];
        for (double& v : u) v *= scales[1];
    }

    // The resolved normal codes are written back into the caller's array, but the replacements for
    // invalid codes below are not.
    ResolveNormalAlignment(alignment, path);
    int horizontal = alignment[0];
    if (!ValidHorizontal(horizontal)) {
        std::printf("place_string: invalid horizontal origin type\n");
        std::printf("              origin type set to 'left'.\n");
        horizontal = 1;
    }
    int vertical = alignment[1];
    if (!ValidVertical(vertical)) {
        std::printf("place_string: invalid vertical origin type\n");
        std::printf("              origin type set to 'base'.\n");
        vertical = 4;
    }
    const double dx = HorizontalShift(horizontal, layout, continuousH);
    const double dy = VerticalShift(vertical, layout, continuousV);

    const double f = layout.factor;
    // The base direction is scaled by the height factor and the expansion, the up direction by the
    // factor only, so expansion widens characters without making them taller.
    CharTransform m{b[0] * f * layout.expansion, u[0] * f, b[1] * f * layout.expansion, u[1] * f, {0, 0}};
    const StrokeTarget target{mode, cgm, line, polygon, polygonSet, client};
    char ignored[kTextMessageSize];
    for (std::size_t i = 0; i < n; ++i) {
        // Example: a start of (100, 0) with dx 40 and dy 0, origin (10, 20), base (1, 0) and up
        // (0, 1) gives an offset of (70, 20).
        const double x = layout.starts[i][0] - dx, y = layout.starts[i][1] - dy;
        m.offset[0] = origin[0] + b[0] * x + u[0] * y;
        m.offset[1] = origin[1] + b[1] * x + u[1] * y;
        // A character that cannot be read is left out, unreported; the rest of the string is drawn.
        place_char(slot, static_cast<unsigned char>(text[i]), m, target, ignored);
    }
    return 0;
}

}  // namespace cgm
