// Measuring a string: the layout of place_string, aligned on the position, reported as the four
// corners of its box and the position after it.
#include "cgm/text/engine.h"
#include "cgm/text/text.h"

namespace cgm {

// Out-of-range alignment codes are stored back into alignment as left and base, without the
// warnings place_string prints. position is both read, as the anchor, and overwritten with the
// point after the string.
int scan_box(const char* text, int font, double height, int alignment[2], double position[2], double spacing,
             double expansion, const double base[2], const double up[2], int path, const double fit[2],
             double continuousH, double continuousV, double corners[4][2], double* fitScaleX, double* fitScaleY,
             char* message)
{
    static Layout layout;
    FontSlot* slot = nullptr;
    if (const int status = LayoutString(layout, text, font, height, spacing, expansion, path, &slot, message))
        return status;
    const std::size_t n = layout.chars.size();

    ResolveNormalAlignment(alignment, path);
    if (!ValidHorizontal(alignment[0])) alignment[0] = 1;
    if (!ValidVertical(alignment[1])) alignment[1] = 4;
    const double dx = HorizontalShift(alignment[0], layout, continuousH);
    const double dy = VerticalShift(alignment[1], layout, continuousV);
    // Only left, right, top and bottom are shifted, because these are the only extents the corners
    // use.
    Extents x = layout.extents;
    x.left -= dx;
    x.right -= dx;
    x.top -= dy;
    x.bottom -= dy;
    // The point after the string is the last start. On a leftward or vertical path that start
    // repeats the last character's start.
    const double endX = layout.starts[n][0] - dx, endY = layout.starts[n][1] - dy;

    auto b = UnitVector(base);
    auto u = UnitVector(up);
    if (fit[0] != 0 && fit[1] != 0) {
        // The fit scales pass through float before they scale the vectors, so the box is built
        // with the same rounded values that are reported.
        const auto scales = FitScales(layout.extents, fit);
        *fitScaleX = float(scales[0]);
        *fitScaleY = float(scales[1]);
        for (double& v : b) v *= *fitScaleX;
        for (double& v : u) v *= *fitScaleY;
    }

    // A copy of the anchor, because the last corner call overwrites position while the lambda
    // still reads the anchor.
    const double p[2] = {position[0], position[1]};
    const auto corner = [&](double along, double across, double out[2]) {
        out[0] = p[0] + b[0] * along + u[0] * across;
        out[1] = p[1] + b[1] * along + u[1] * across;
    };
    corner(x.left, x.bottom, corners[0]);
    corner(x.left, x.top, corners[1]);
    corner(x.right, x.top, corners[2]);
    corner(x.right, x.bottom, corners[3]);
    corner(endX, endY, position);
    return 0;
}

}  // namespace cgm
