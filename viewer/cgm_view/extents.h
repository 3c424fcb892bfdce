#pragma once
// The arithmetic of the CGM view's zoom and scroll machinery on VDC windows, apart from any
// widget: where a window lies in the file's extent as a scroll position, a band fitted to the
// drawing's aspect and kept inside the file, and a zoomed window after a resize.
namespace viewer {

// A VDC window as the interpreter gives extents: either corner may hold the larger value.
struct VdcExtent {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

float xMinimum(const VdcExtent& e);
float xMaximum(const VdcExtent& e);
float yMinimum(const VdcExtent& e);
float yMaximum(const VdcExtent& e);
float xSize(const VdcExtent& e);
float ySize(const VdcExtent& e);

// Whether the window's x (or y) range differs from the file's, exactly.
bool xZoomed(const VdcExtent& file, const VdcExtent& current);
bool yZoomed(const VdcExtent& file, const VdcExtent& current);
inline bool isZoomed(const VdcExtent& file, const VdcExtent& current)
{
    return xZoomed(file, current) || yZoomed(file, current);
}

// The window's place along the axis, 0 to 100. Position 0 is the file's x0 end, and for y the
// top of the picture: the y1 end when y grows upwards (y1 > y0), else the y0 end.
int xPosition(const VdcExtent& file, const VdcExtent& current);
int yPosition(const VdcExtent& file, const VdcExtent& current);
// Moves the window along the axis to the position, keeping its size.
void setXPosition(const VdcExtent& file, VdcExtent& current, int position);
void setYPosition(const VdcExtent& file, VdcExtent& current, int position);

// A scroll bar's page step: the window's size across the bar over its size along it, in
// hundredths (rounded, and within 0 to 1,000,000).
int pageStep(float across, float along);

// The band r widened in x (or heightened in y) about its centre to the aspect (width over
// height) of the drawing; a band of that aspect already is returned as it is.
VdcExtent fitToAspect(const VdcExtent& r, int width, int height);
// The band moved back inside the file along the axis that left it, or given the file's whole
// range along that axis when it is larger than the file.
VdcExtent keepInFile(const VdcExtent& r, const VdcExtent& file);
// A zoomed window scaled about the VDC point (ox, oy) by the factors, so that its scale stays
// when the drawing grows or shrinks by them; false (window unchanged) when the result would
// leave the file's extent.
bool scaleWindow(VdcExtent& current, const VdcExtent& file, float ox, float oy, float xFactor, float yFactor);

}  // namespace viewer
