#pragma once
// The mapping between VDC and the caller's device: the device description, the mapping built
// from it for a VDC rectangle, and points and lengths taken through it both ways.

namespace cgm {

struct CGM;

// Filled by the caller.
struct VIEWPORT {
    double device[4];    // x0, y0, x1, y1 in device units (pixels), corners in any order
    int width, height;   // device size in pixels; the height is the reference of the y flip
    int yFlip;           // 1: device y grows downwards
    int fastText;        // text at most this many pixels high is drawn as one line; -1 never
    int keepAspect;      // 1: one scale for both axes
    int fill;            // with keepAspect: 0 the picture fits inside the device rectangle, 1 fills it
};

// Built by GetMap; kept in the metafile state.
struct XFORM {
    int xMirror;          // the VDC rectangle's first x is not below its second x
    int yMirror;          // the same for y
    int yFlip;            // copied from the VIEWPORT
    float anchor[2];      // the VDC rectangle's first corner
    float offset[2];      // the device rectangle's smaller x and smaller (after the flip) y
    float deviceHeight;   // the VIEWPORT's height
    double yScale;        // device units per VDC unit along y
    double xScale;        // device units per VDC unit along x
};

// Builds the mapping of the VDC rectangle (x0, y0, x1, y1) onto the VIEWPORT's device rectangle;
// a VDC span of 0 is reported on standard output and taken as 0.00001; a device span of 0 counts
// as one pixel, so that both directions of the mapping stay finite.
void GetMap(const float vdc[4], XFORM* xform, const VIEWPORT* viewport);

// n (x, y) pairs from VDC to device and back; input and output may be the same array.
void xForm(const float* vdcPoints, float* devicePoints, int n, const XFORM* xform);
void xFormReverse(const float* devicePoints, float* vdcPoints, int n, const XFORM* xform);

// n VDC lengths to device lengths (times the x scale), with a mapping or a metafile state's.
void xFormScale(const float* lengths, float* out, int n, const XFORM* xform);
void xFormScaleCgmPtr(const float* lengths, float* out, int n, const CGM* cgm);

}  // namespace cgm
