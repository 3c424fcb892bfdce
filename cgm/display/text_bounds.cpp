/*
 * Measures texts with scan_box. Both public functions go through Measure, which lays the text
 * area's string out at the first point of the point area. Measure turns the four corners into an
 * axis-aligned box and stores the position the layout leaves after the string. The restricted form
 * also passes a fit box and applies the returned fit scales to the record.
 */
#include "cgm/display/text_bounds.h"

#include <algorithm>

#include "cgm/primitives/records.h"
#include "cgm/stream/data.h"
#include "cgm/text/text.h"

namespace cgm {

namespace {

// Lays the string out; the box from the four corners, the end position, the fit scales.
int Measure(const TEXT_ATTRIBUTES& t, const float* fitBox, DATA* data, float endPosition[2], float box[4],
            double* fitScaleX, double* fitScaleY, char* message)
{
    // scan_box writes the end of the string back into position, which is read afterwards as
    // endPosition.
    int alignment[2] = {t.horizontalAlignment, t.verticalAlignment};
    double position[2] = {data->points()[0], data->points()[1]};
    const double base[2] = {t.base[0], t.base[1]}, up[2] = {t.up[0], t.up[1]};
    // Without a fit box, (0, 0) is passed.
    const double fit[2] = {fitBox ? fitBox[0] : 0.0, fitBox ? fitBox[1] : 0.0};
    double corners[4][2];
    if (int status = scan_box(data->text, t.font, t.height, alignment, position, t.spacing, t.expansion, base, up, t.path,
                              fit, t.continuousHorizontal, t.continuousVertical, corners, fitScaleX, fitScaleY, message))
        return status;
    // The box is seeded from the first corner, then widened over all four. For example, corners
    // (0,0), (10,0), (10,2) and (0,2) give (0, 0, 10, 2); a rotated layout gives the box that
    // encloses it.
    box[0] = box[2] = static_cast<float>(corners[0][0]);
    box[1] = box[3] = static_cast<float>(corners[0][1]);
    for (const auto& c : corners) {
        box[0] = std::min(box[0], static_cast<float>(c[0]));
        box[1] = std::min(box[1], static_cast<float>(c[1]));
        box[2] = std::max(box[2], static_cast<float>(c[0]));
        box[3] = std::max(box[3], static_cast<float>(c[1]));
    }
    endPosition[0] = static_cast<float>(position[0]);
    endPosition[1] = static_cast<float>(position[1]);
    return 0;
}

}  // namespace

int TextBoundingBox(const TEXT_ATTRIBUTES* text, DATA* data, float endPosition[2], float box[4], char* message)
{
    // Receives the fit scales, which plain measuring discards.
    double unused[2];
    return Measure(*text, nullptr, data, endPosition, box, &unused[0], &unused[1], message);
}

int RestrictedTextBoundingBox(TEXT_ATTRIBUTES* text, const float fitBox[2], DATA* data, float endPosition[2],
                              float box[4], char* message)
{
    double fx = 1.0, fy = 1.0;
    if (int status = Measure(*text, fitBox, data, endPosition, box, &fx, &fy, message)) return status;
    // A vertical scale of 0 skips the update so that fx / fy never divides by zero. For example,
    // fx 0.5 and fy 0.8 multiply the height by 0.8 and the expansion by 0.625.
    if (fy != 0) {
        text->height = static_cast<float>(text->height * fy);
        text->expansion = static_cast<float>(text->expansion * (fx / fy));
    }
    return 0;
}

}  // namespace cgm
