// Delimiter elements (class 0), with the set-up of every picture at BEGIN PICTURE BODY.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/counters.h"

namespace cgm {

namespace {

enum : int { kNoOp, kBeginMetafile, kEndMetafile, kBeginPicture, kBeginPictureBody, kEndPicture };

// Widths still unset take their default: absolute a share of the longer side, scaled 1.0.
void DefaultWidth(float* width, int mode, const CGM* cgm, float longer)
{
    if (*width != -1.0f) return;
    GetWidth(mode, cgm, mode == 0 ? 0.001f * longer : 1.0f, width);
}

void BeginPictureBody(CGM* cgm, VIEWPORT* viewport, float* vdcWindow, float vdcExtent[4])
{
    if (cgm->banded) WidenBandedExtent(cgm);
    std::copy(cgm->vdcExtent, cgm->vdcExtent + 4, vdcExtent);
    if (viewport) GetMap(vdcWindow ? vdcWindow : cgm->vdcExtent, &cgm->xform, viewport);
    const float dx = std::fabs(cgm->vdcExtent[2] - cgm->vdcExtent[0]);
    const float dy = std::fabs(cgm->vdcExtent[3] - cgm->vdcExtent[1]);
    const float longer = std::max(dx, dy), shorter = std::min(dx, dy);
    if (cgm->scalingMode == 0) {
        // The picture's shorter side is taken as 254 mm.
        if (shorter > 0) cgm->scaleFactor = 254.0f / shorter;
        else std::printf("%%YQB-W-SCALE, VdcExtent has no area, scale factor kept: %f.\n", cgm->scaleFactor);
    }
    float* pattern = cgm->patternSize;
    if (pattern[0] == 0 && pattern[1] == 0 && pattern[2] == 0 && pattern[3] == 0) {
        pattern[1] = 0.05f * longer;
        pattern[2] = 0.05f * longer;
    }
    if (cgm->charHeight == 0.0f) cgm->charHeight = 0.01f * longer;
    if (cgm->markerSize == -1.0f) cgm->markerSize = (cgm->markerSizeMode == 0 ? 0.01f : 0.03f) * longer;
    DefaultWidth(&cgm->lineWidth, cgm->lineWidthMode, cgm, longer);
    DefaultWidth(&cgm->edgeWidth, cgm->edgeWidthMode, cgm, longer);
}

}  // namespace

void Delimiter(int id, int, DATA*, CGM* cgm, VIEWPORT* viewport, float* vdcWindow, float vdcExtent[4])
{
    switch (id) {
    case kNoOp:
    case kBeginMetafile:
    case kEndMetafile:
    case kBeginPicture: break;  // a picture starts with the values the last one left
    case kBeginPictureBody: BeginPictureBody(cgm, viewport, vdcWindow, vdcExtent); break;
    case kEndPicture: ++cgm->pictureNumber; break;
    default: UndefinedDelimiter(); break;
    }
}

}  // namespace cgm
