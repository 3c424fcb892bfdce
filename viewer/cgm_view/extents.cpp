/*
 * Float arithmetic on VDC windows whose corners may come in either order. Sizes and containment
 * tests work on the smaller and larger value of each pair, while moving and scaling shift both
 * values of an axis alike. Scroll positions map a window's offset in the file to 0 to 100 and
 * back, and fitToAspect, keepInFile and scaleWindow produce the windows that zooming and resizing
 * install.
 */
#include "viewer/cgm_view/extents.h"

#include <algorithm>
#include <cmath>

namespace viewer {

float xMinimum(const VdcExtent& e) { return std::min(e.x0, e.x1); }
float xMaximum(const VdcExtent& e) { return std::max(e.x0, e.x1); }
float yMinimum(const VdcExtent& e) { return std::min(e.y0, e.y1); }
float yMaximum(const VdcExtent& e) { return std::max(e.y0, e.y1); }
float xSize(const VdcExtent& e) { return xMaximum(e) - xMinimum(e); }
float ySize(const VdcExtent& e) { return yMaximum(e) - yMinimum(e); }

bool xZoomed(const VdcExtent& file, const VdcExtent& current)
{
    // The comparison is exact, so a window differing only by rounding counts as zoomed.
    return xMinimum(current) != xMinimum(file) || xMaximum(current) != xMaximum(file);
}

bool yZoomed(const VdcExtent& file, const VdcExtent& current)
{
    return yMinimum(current) != yMinimum(file) || yMaximum(current) != yMaximum(file);
}

namespace {

// One axis of the file and of the window, and whether positions run against the axis.
struct Axis {
    float fileMinimum, fileSize, minimum, size;
    bool reversed;
};

Axis xAxis(const VdcExtent& file, const VdcExtent& current)
{
    return {xMinimum(file), xSize(file), xMinimum(current), xSize(current), file.x0 > file.x1};
}

Axis yAxis(const VdcExtent& file, const VdcExtent& current)
{
    // y is reversed when y grows upwards, because position 0 is the top of the picture.
    return {yMinimum(file), ySize(file), yMinimum(current), ySize(current), file.y1 > file.y0};
}

// The room the window has to move in is the file's size less its own, whatever the file's
// minimum: a window centred in 100 to 1100 is at 50, and 100 puts it at the file's end.
int position(const Axis& a)
{
    const float room = a.fileSize - a.size;
    // Example: a file from 0 to 1000 and a window from 400 to 900 give room 500 and p = 80, or 20
    // when reversed. With no room, p is 0.
    double p = room > 0 ? double(a.minimum - a.fileMinimum) / room * 100.0 : 0.0;
    if (a.reversed) p = 100.0 - p;
    // A negative or NaN p gives 0.
    if (!(p >= 0.0)) return 0;
    // The value is capped at 100 and rounded half up.
    return int(std::min(p, 100.0) + 0.5);
}

// What to add to the window's two values of the axis.
float offsetTo(const Axis& a, int position)
{
    const int p = a.reversed ? 100 - position : position;
    // With the same file and window 250 to 750, position 80 gives 80 × 500 / 100 + 0 − 250 = 150,
    // which moves the window to 400 to 900.
    return float(p * double(a.fileSize - a.size) / 100.0 + a.fileMinimum - a.minimum);
}

}  // namespace

int xPosition(const VdcExtent& file, const VdcExtent& current) { return position(xAxis(file, current)); }
int yPosition(const VdcExtent& file, const VdcExtent& current) { return position(yAxis(file, current)); }

void setXPosition(const VdcExtent& file, VdcExtent& current, int position)
{
    const float d = offsetTo(xAxis(file, current), position);
    current.x0 += d;
    current.x1 += d;
}

void setYPosition(const VdcExtent& file, VdcExtent& current, int position)
{
    const float d = offsetTo(yAxis(file, current), position);
    current.y0 += d;
    current.y1 += d;
}

int pageStep(float across, float along)
{
    // Example: across 300 and along 600 give 50.5, which truncates to 50. A non-positive along
    // gives 0.
    const double step = along > 0 ? double(across) / along * 100.0 + 0.5 : 0.0;
    return step >= 0.0 ? int(std::min(step, 1e6)) : 0;
}

VdcExtent fitToAspect(const VdcExtent& r, int width, int height)
{
    const double window = double(width) / height;
    const double band = double(xSize(r)) / ySize(r);
    // A band with zero or non-finite aspect, such as a zero height, comes back unchanged.
    if (window == band || !std::isfinite(band) || band <= 0) return r;
    VdcExtent out = r;
    // Example: for an 800 by 400 drawing and a 100 by 100 band, 800 / 100 × 100 = 800 > 400. x is
    // therefore scaled by 2 about its centre, so 0 to 100 becomes −50 to 150.
    if (double(width) / xSize(r) * ySize(r) > height) {
        const double cx = (r.x0 + r.x1) * 0.5;
        out.x0 = float(cx + (r.x0 - cx) * window / band);
        out.x1 = float(cx + (r.x1 - cx) * window / band);
    } else {
        const double cy = (r.y0 + r.y1) * 0.5;
        out.y0 = float(cy + (r.y0 - cy) * band / window);
        out.y1 = float(cy + (r.y1 - cy) * band / window);
    }
    return out;
}

namespace {

// One axis of the band (a, b) moved inside [low, high], or given the whole of it.
void keepAxisIn(float& a, float& b, float low, float high)
{
    const float lo = std::min(a, b), hi = std::max(a, b);
    // With low 0 and high 1000, −50 to 150 moves by 50 to 0 to 200, and 900 to 1100 moves by −100
    // to 800 to 1000.
    const float d = lo < low ? low - lo : high - hi;
    if (lo + d >= low && hi + d <= high) {
        a += d;
        b += d;
    } else if (a < b) {
        a = low;
        b = high;
    } else {
        a = high;
        b = low;
    }
}

bool inside(float a, float b, float low, float high) { return std::min(a, b) >= low && std::max(a, b) <= high; }

}  // namespace

VdcExtent keepInFile(const VdcExtent& r, const VdcExtent& file)
{
    VdcExtent out = r;
    // Only one axis is corrected: x when it leaves the file, otherwise y.
    if (inside(r.x0, r.x1, xMinimum(file), xMaximum(file))) {
        if (!inside(r.y0, r.y1, yMinimum(file), yMaximum(file)))
            keepAxisIn(out.y0, out.y1, yMinimum(file), yMaximum(file));
    } else {
        keepAxisIn(out.x0, out.x1, xMinimum(file), xMaximum(file));
    }
    return out;
}

bool scaleWindow(VdcExtent& current, const VdcExtent& file, float ox, float oy, float xFactor, float yFactor)
{
    // Example: with ox 0 and factor 1.25, x from 100 to 500 becomes 125 to 625.
    const VdcExtent scaled{(current.x0 - ox) * xFactor + ox, (current.y0 - oy) * yFactor + oy,
                           (current.x1 - ox) * xFactor + ox, (current.y1 - oy) * yFactor + oy};
    // When the result leaves the file, current is left as it was.
    if (!inside(scaled.x0, scaled.x1, xMinimum(file), xMaximum(file)) ||
        !inside(scaled.y0, scaled.y1, yMinimum(file), yMaximum(file)))
        return false;
    current = scaled;
    return true;
}

}  // namespace viewer
