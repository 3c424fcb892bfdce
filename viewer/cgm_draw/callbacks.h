#pragma once
// The Qt drawing callbacks of the interpreter's render table. Each takes the interpreter's
// arguments and the ClientData of the draw as its client, and returns 0 unless noted.
#include "cgm/render/render.h"

namespace viewer {

// Clears the 27 slots and fills the drawing ones; the CGM+ trace slot only for a non-zero cgmPlus.
void QRenderFunctionsInit(cgm::render_struct* render, int cgmPlus);

int polyline(cgm::LINE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int disjointPolyline(cgm::LINE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int polymarker(cgm::MARKER_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int text(cgm::TEXT_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, cgm::render_struct*, void* client);
int textLine(float* points, int n, cgm::CGM*, void* client);
int textPolygon(float* points, int n, cgm::CGM*, void* client);
int polygon(cgm::SHAPE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int polygonset(cgm::SHAPE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int simplepolygon(cgm::COLOR*, cgm::DATA*, cgm::CGM*, int n, void* client);
int rectangle(cgm::SHAPE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int circle(cgm::SHAPE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int arc3point(cgm::LINE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int arc3pointclose(cgm::SHAPE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int arccenter(cgm::LINE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int arccenterclose(cgm::SHAPE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int ellipse(cgm::SHAPE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int ellipsearc(cgm::LINE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int ellipsearcclose(cgm::SHAPE_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);
int backgroundhandler(double rectangle[4], cgm::COLOR* color, cgm::XFORM* xform, void* client);
// 0 to go on, 3 when the observer asks to stop.
int status(int percent, void* client);
int cliphandler(double rectangle[4], cgm::XFORM* xform, void* client);
int cellarray(cgm::X_CELL_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int row, void* client);
int cgmplus(cgm::CGM_PLUS_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, int n, void* client);

}  // namespace viewer
