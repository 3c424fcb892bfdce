#pragma once
// A reference renderer of the callback table into a plain RGB buffer, for tests: what a drawing
// should look like, pixel by pixel, without Qt. Simple and exact where coordinates are whole
// pixels; not a second viewer.
//
// Device coordinates come from the picture's XFORM (xForm), each coordinate + 0.5 truncated, as
// the viewer's callbacks take them; row 0 is the top. Lines and edges are one pixel wide, with
// both end pixels drawn (a line from x0 to x1 covers each column between them once, the other
// coordinate rounded half up). Fills are even-odd and take the pixels whose centres lie inside
// (a filled square from (10, 10) to (20, 20) covers columns and rows 10 to 19). Everything is cut
// to the clip rectangle of slot 25 (or of the background, slot 23) and to the buffer.
//
// Slots drawn: 0-2, 4-6, 9-17, 18-20 (in strokeColor), 21, 22, 23, 25. Shapes: interior style 1,
// 2 and 3 fill with the fill colour (patterns and hatches are not told apart), 0 (hollow)
// outlines with the edge colour when the edge is visible and the fill colour when not, 4 draws no
// interior; a visible edge is then outlined with the edge colour. Circles, circular arcs and
// ellipses are stroked with StrokeEllipse: ellipses in VDC with the viewer's tolerance,
// circles and circular arcs in device space with the arc values' angles seen on a y-down device,
// as Qt draws them. Markers: a dot is one pixel; plus, asterisk and cross are the viewer's
// segments; a circle marker is a stroked circle. Slot 3 sets strokeColor to the text colour and
// hands the call to textEngine, when set (the stroke text engine's caller).
#include <cstdint>
#include <string>
#include <vector>

#include "cgm/render/render.h"
#include "cgm/state/cgm.h"

namespace cgm_test {

class Raster {
public:
    Raster(int width, int height, cgm::COLOR paper = {255, 255, 255});

    // Slots as above; this raster is the client to pass with it.
    cgm::render_struct table() const;

    int width() const { return width_; }
    int height() const { return height_; }
    cgm::COLOR at(int x, int y) const;
    // Rows y0 to y1 - 1 of columns x0 to x1 - 1: '.' for the paper colour, '#' for any other,
    // each row ended by a newline.
    std::string sketch(int x0, int y0, int x1, int y1) const;
    // A binary PPM (P6) of the buffer, for looking at a failure; false when it cannot be written.
    bool writePpm(const std::string& path) const;

    // The drawing operations the slots use, in device pixels.
    struct Point {
        int x, y;
    };
    void plot(int x, int y, cgm::COLOR color);
    void line(Point a, Point b, cgm::COLOR color);
    // Even-odd fill of closed figures: figure k runs from figureStarts[k] to the next start (or
    // the end of points).
    void fill(const std::vector<Point>& points, const std::vector<std::size_t>& figureStarts, cgm::COLOR color);
    // The clip rectangle: columns x to x + w - 1, rows y to y + h - 1.
    void setClip(int x, int y, int w, int h);

    cgm::COLOR strokeColor{0, 0, 0};
    cgm::TextSlot textEngine = nullptr;

private:
    int width_, height_;
    cgm::COLOR paper_;
    std::vector<std::uint8_t> rgb_;
    int clip_[4];  // x min, y min, x max, y max (exclusive)
};

}  // namespace cgm_test
