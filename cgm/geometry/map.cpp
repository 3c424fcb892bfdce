#include "cgm/geometry/map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
    if (ya > yb) {
        const double larger = std::trunc(ya);
        ya = yb;
        yb = larger;
    }
    const float w = static_cast<float>(xmax - xmin), h = static_cast<float>(yb - ya);
    xform->offset[0] = static_cast<float>(xmin);
    xform->offset[1] = static_cast<float>(ya);
    xform->deviceHeight = static_cast<float>(viewport->height);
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

}  // namespace cgm
