/*
 * Decides whether a primitive is drawn, and keeps two pieces of process-wide state, the current
 * clip rectangle and drawing mode. The callbacks fire only when these change. ProcessClipping
 * intersects the window with the clip record, then with the primitive's box, and only for a
 * visible primitive compares the effective rectangle with the current clip. The Set functions
 * overwrite the state directly; ClipChanged and DrawingModeChanged update it only on a difference.
 */
#include "cgm/display/clipping.h"

#include <algorithm>
#include <cmath>

#include "cgm/display/gpe.h"

namespace cgm {

namespace {

// Zero until set. SetCurrentClip stores it ordered, while ClipChanged stores the rectangle as
// given.
float currentClip[4];
int currentDrawingMode;

// Closed intervals, so boxes that only touch still meet.
bool Meets(float aLow, float aHigh, float bLow, float bHigh) { return aLow <= bHigh && bLow <= aHigh; }

}  // namespace

int CheckIntersect(const float a[4], const float b[4], float* out)
{
    float p[4], q[4];
    OrderValues(a, p);
    OrderValues(b, q);
    // Asked as "do they meet" so that a NaN coordinate, which compares false, meets nothing.
    if (!Meets(p[0], p[2], q[0], q[2]) || !Meets(p[1], p[3], q[1], q[3])) return 0;
    if (out) {
        // Per axis, the middle two of the four coordinates.
        for (int axis = 0; axis < 2; ++axis) {
            float v[4] = {p[axis], p[axis + 2], q[axis], q[axis + 2]};
            // Example: x ranges [0, 10] and [5, 20] sort to 0, 5, 10, 20, giving the overlap 5 to
            // 10.
            FloatSort(v, 4);
            out[axis] = v[1];
            out[axis + 2] = v[2];
        }
    }
    return 1;
}

void FloatSort(float* values, int n)
{
    // NaN sorts after every number, and NaNs count as equivalent to one another, so the ordering
    // stays consistent for std::sort.
    std::sort(values, values + std::max(n, 0), [](float a, float b) { return a < b || (!std::isnan(a) && std::isnan(b)); });
}

void SetCurrentClip(const float rect[4]) { OrderValues(rect, currentClip); }

int ClipChanged(const float rect[4])
{
    if (std::equal(rect, rect + 4, currentClip)) return 0;
    std::copy(rect, rect + 4, currentClip);
    return 1;
}

int ProcessClipping(const float window[4], const float* clipRecord, const float box[4], float* visible,
                    ClipSlot clipCallback, XFORM* xform, void* client)
{
    float effective[4];
    if (clipRecord) {
        if (!CheckIntersect(window, clipRecord, effective)) return 0;
    } else {
        OrderValues(window, effective);
    }
    if (!CheckIntersect(effective, box, visible)) return 0;
    // Only reached for a visible primitive, so an invisible one never moves the current clip or
    // triggers the callback.
    if (clipCallback && ClipChanged(effective)) {
        double rectangle[4] = {effective[0], effective[1], effective[2], effective[3]};
        clipCallback(rectangle, xform, client);
    }
    return 1;
}

int IsObjectVisible(const GPE_GROUP* group) { return !group || !group->hidden; }

void SetCurrentDrawingMode(int mode) { currentDrawingMode = mode; }

int DrawingModeChanged(int mode)
{
    if (mode == currentDrawingMode) return 0;
    currentDrawingMode = mode;
    return 1;
}

int PictureOK(const int* selection, int count, int banded, int pictureNumber)
{
    if (!selection || banded) return 1;
    // A negative count is taken as an empty list, so the picture is not found.
    return std::find(selection, selection + std::max(count, 0), pictureNumber) != selection + std::max(count, 0);
}

}  // namespace cgm
