/*
 * Builds the mapping from VDC to the caller's device from a viewport, then carries points and
 * lengths through it. GetMap must run first: it fills the XFORM, and xForm, xFormReverse and the
 * scaling functions only read it. The forward mapping measures each point from the VDC anchor,
 * mirrors an axis whose VDC rectangle runs backwards, scales, adds the device offset and then
 * flips y against the device height. xFormReverse undoes these steps in the opposite order.
 */
#include "cgm/geometry/map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cgm/state/cgm.h"

namespace cgm {

void GetMap(const float vdc[4], XFORM* xform, const VIEWPORT* viewport)
{
    const double xmin = std::min(viewport->device[0], viewport->device[2]);
    const double xmax = std::max(viewport->device[0], viewport->device[2]);
    double ya = viewport->device[1], yb = viewport->device[3];
    if (viewport->yFlip) {
        ya = viewport->height - ya;
        yb = viewport->height - yb;
    }
    // Swaps so that ya is the smaller y after the flip, which keeps h from going negative.
    if (ya > yb) {
        const double larger = std::trunc(ya);
        ya = yb;
        yb = larger;
    }
    float w = static_cast<float>(xmax - xmin), h = static_cast<float>(yb - ya);
    // A device span of 0 would give a scale of 0, which the reverse mapping divides by.
    if (w == 0) w = 1;
    if (h == 0) h = 1;
    xform->offset[0] = static_cast<float>(xmin);
    xform->offset[1] = static_cast<float>(ya);
    xform->deviceHeight = static_cast<float>(viewport->height);
    // dx and dy are kept as magnitudes; the direction of the VDC rectangle is held in the mirror
    // flags instead.
    float dx = std::fabs(vdc[2] - vdc[0]), dy = std::fabs(vdc[3] - vdc[1]);
    xform->xMirror = vdc[0] >= vdc[2];
    xform->yMirror = vdc[1] >= vdc[3];
    if (dx == 0) {
        std::printf("%%YQB-E-VDC, VdcExtent has zero width.\n");
        dx = 0.00001f;
    }
    if (dy == 0) {
        std::printf("%%YQB-E-VDC, VdcExtent has zero height.\n");
        dy = 0.00001f;
    }
    xform->xScale = w / dx;
    xform->yFlip = viewport->yFlip;
    // The x scale is tried for both axes first. For example, w 800, dx 100, dy 100 and h 600 give
    // a height of 800, which is more than 600. When fitting, both scales become 600 / 100 = 6;
    // when filling, the 8 stays.
    if (viewport->keepAspect) {
        xform->yScale = xform->xScale;
        const double height = dy * (w / dx);
        if (viewport->fill ? height < h : height > h) xform->xScale = xform->yScale = h / dy;
    } else {
        xform->yScale = h / dy;
    }
    xform->anchor[0] = vdc[0];
    xform->anchor[1] = vdc[1];
}

void xForm(const float* vdcPoints, float* devicePoints, int n, const XFORM* xform)
{
    const double ax = xform->anchor[0], ay = xform->anchor[1];
    for (int i = 0; i < n; ++i) {
        const double x = vdcPoints[2 * i], y = vdcPoints[2 * i + 1];
        // A mirrored axis is measured backwards from the anchor, so the VDC rectangle's first
        // corner lands on the device offset in every case.
        const double u = xform->offset[0] + xform->xScale * (xform->xMirror ? ax - x : x - ax);
        const double v = xform->offset[1] + xform->yScale * (xform->yMirror ? ay - y : y - ay);
        devicePoints[2 * i] = static_cast<float>(u);
        devicePoints[2 * i + 1] = static_cast<float>(xform->yFlip ? xform->deviceHeight - v : v);
    }
}

void xFormReverse(const float* devicePoints, float* vdcPoints, int n, const XFORM* xform)
{
    const double ax = xform->anchor[0], ay = xform->anchor[1];
    for (int i = 0; i < n; ++i) {
        // The forward step applied the flip last, so it is undone here before the offset and the
        // scale.
        const double q = (devicePoints[2 * i] - static_cast<double>(xform->offset[0])) / xform->xScale;
        const double y = devicePoints[2 * i + 1];
        const double u = xform->yFlip ? static_cast<double>(xform->deviceHeight) - y - xform->offset[1]
                                      : y - xform->offset[1];
        vdcPoints[2 * i] = static_cast<float>(xform->xMirror ? ax - q : ax + q);
        vdcPoints[2 * i + 1] = static_cast<float>(xform->yMirror ? ay - u / xform->yScale : ay + u / xform->yScale);
    }
}

void xFormScale(const float* lengths, float* out, int n, const XFORM* xform)
{
    // Lengths come out in x device units; with keepAspect both scales are equal, so they hold for
    // y too.
    for (int i = 0; i < n; ++i) out[i] = static_cast<float>(lengths[i] * xform->xScale);
}

void xFormScaleCgmPtr(const float* lengths, float* out, int n, const CGM* cgm)
{
    xFormScale(lengths, out, n, &cgm->xform);
}

}  // namespace cgm
