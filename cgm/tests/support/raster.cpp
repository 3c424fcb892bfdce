/*
 * Renders the callback table into the Raster's RGB buffer. Each slot turns its DATA points into
 * device pixels through the picture's XFORM, then draws them with plot, line and fill, which all
 * cut to the clip rectangle. Outlines and filled areas go through Shape, a point list split into
 * figures, and DrawShape, which picks outline or fill from the interior style. Circles, arcs and
 * ellipses first become point lists through StrokeEllipse. Text only stores its colour in
 * strokeColor and forwards to textEngine, and Background and Clip set the clip that later drawing
 * obeys.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "cgm/geometry/ellipse.h"
#include "cgm/geometry/map.h"
#include "cgm/primitives/records.h"
#include "cgm/stream/data.h"

namespace cgm_test {

namespace {

using cgm::CGM;
using cgm::COLOR;
using cgm::DATA;
using Point = Raster::Point;

// Holding pixel coordinates within ±2^28 keeps line's products of two coordinate differences (2 ×
// 2^29 × 2^29 = 2^59) inside long long.
constexpr double kLimit = 1 << 28;  // device coordinates beyond this are held there

Raster& Of(void* client) { return *static_cast<Raster*>(client); }

// Adds 0.5 and truncates toward zero, so 3.4 gives 3, 3.5 gives 4 and -0.7 gives 0. A NaN would
// pass through clamp unchanged and could not be converted to int, so it becomes 0 first.
int Pixel(double v)
{
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v + 0.5, -kLimit, kLimit));
}

// Device points of n VDC points, as the viewer converts them.
std::vector<Point> Device(const float* vdc, int n, const CGM* cgm)
{
    std::vector<Point> out;
    // Points are transformed one at a time; the output has exactly n entries.
    for (int i = 0; i < n; ++i) {
        float d[2];
        cgm::xForm(vdc + 2 * i, d, 1, &cgm->xform);
        out.push_back({Pixel(d[0]), Pixel(d[1])});
    }
    return out;
}

// For points already in device units, such as arcs stroked after the transform: rounding only, no
// XFORM.
std::vector<Point> Rounded(const float* device, int n)
{
    std::vector<Point> out;
    for (int i = 0; i < n; ++i) out.push_back({Pixel(device[2 * i]), Pixel(device[2 * i + 1])});
    return out;
}

// Keeps a slot's count within the DATA point area: a negative count draws nothing and a larger one
// stops at kPointCount.
int Count(int n) { return std::clamp(n, 0, static_cast<int>(DATA::kPointCount)); }

// No points draw nothing and one point draws a single pixel; otherwise consecutive segments share
// their end pixels.
void Polyline(Raster& r, const std::vector<Point>& p, COLOR color)
{
    if (p.size() == 1) r.plot(p[0].x, p[0].y, color);
    for (std::size_t i = 1; i < p.size(); ++i) r.line(p[i - 1], p[i], color);
}

// A closed outline or filled area: figures of points, and for a polygon set each point's edge flag.
struct Shape {
    explicit Shape(std::vector<Point> p) : points(std::move(p)) {}
    std::vector<Point> points;
    // The index where each figure begins; the default {0} makes all points one figure.
    std::vector<std::size_t> starts{0};
    std::vector<int> flags;  // empty: every edge visible
};

// Each figure is closed by an edge from its last point back to its first. With flaggedOnly, an
// edge is drawn only when the flag of its first point is 1 or 3, or when there are no flags.
void Outline(Raster& r, const Shape& s, COLOR color, bool flaggedOnly)
{
    for (std::size_t k = 0; k < s.starts.size(); ++k) {
        const std::size_t begin = s.starts[k], end = k + 1 < s.starts.size() ? s.starts[k + 1] : s.points.size();
        for (std::size_t i = begin; i < end; ++i) {
            const std::size_t j = i + 1 < end ? i + 1 : begin;
            if (!flaggedOnly || s.flags.empty() || s.flags[i] == 1 || s.flags[i] == 3) r.line(s.points[i], s.points[j], color);
        }
    }
}

// Style 0 outlines every edge without looking at flags. A visible edge is then drawn again with
// the flags honoured, so on a hollow shape the first pass has already drawn the flagged-off edges
// in the edge colour.
void DrawShape(Raster& r, const cgm::SHAPE_ATTRIBUTES* a, const Shape& s)
{
    switch (a->interiorStyle) {
    case 0: Outline(r, s, a->edgeVisibility ? a->edgeColor : a->fillColor, false); break;
    case 1:
    case 2:
    case 3: r.fill(s.points, s.starts, a->fillColor); break;
    default: break;
    }
    if (a->edgeVisibility) Outline(r, s, a->edgeColor, true);
}

// The viewer's ellipse tolerance: 1 / scale factor x 144 / 25.4 VDC units.
float Tolerance(const CGM* cgm) { return static_cast<float>(1.0 / cgm->scaleFactor * 144.0 / 25.4); }

std::vector<float> Stroked(const float* p, const float* s, const float* e, int closure, const CGM* cgm)
{
    // StrokeEllipse writes at most kMaxEllipsePoints points and returns how many it wrote; the
    // buffer is then cut to that count. p is the centre followed by two further points; DeviceArc
    // passes the point one radius to the right and the point one radius above or below.
    std::vector<float> out(2 * cgm::kMaxEllipsePoints);
    const int n = cgm::StrokeEllipse(p[0], p[1], p[2], p[3], p[4], p[5], s[0], s[1], e[0], e[1], closure, out.data(),
                                     Tolerance(cgm));
    out.resize(2 * static_cast<std::size_t>(n));
    return out;
}

// A circle or circular arc as Qt draws it: centre and radius in device units, angles in degrees
// counter-clockwise as seen on the y-down device. An extent of 0 draws nothing.
std::vector<Point> DeviceArc(const float* centre, float radius, float start, float extent, int closure, const CGM* cgm)
{
    float c[2];
    cgm::xForm(centre, c, 1, &cgm->xform);
    // Only xScale scales the radius, so the circle stays round in device space whatever yScale is.
    const float r = static_cast<float>(radius * cgm->xform.xScale);
    if (extent == 0 || r == 0) return {};
    const double a = start * std::numbers::pi / 180, b = (start + extent) * std::numbers::pi / 180;
    // The y components are negated because the device's y axis points down: a start of 90 gives
    // (0, -1), straight up on screen.
    float s[2] = {static_cast<float>(std::cos(a)), static_cast<float>(-std::sin(a))};
    float e[2] = {static_cast<float>(std::cos(b)), static_cast<float>(-std::sin(b))};
    // A full turn or more makes the end vector equal to the start vector, so the whole circle is
    // stroked once.
    if (std::fabs(extent) >= 360) e[0] = s[0], e[1] = s[1];
    // The sign of the extent decides whether the second point lies above or below the centre. For
    // example, start 0 and extent 90 give s (1, 0), e (0, -1) and the second point at (cx, cy -
    // r).
    const float p[6] = {c[0], c[1], c[0] + r, c[1], c[0], c[1] + (extent > 0 ? -r : r)};
    const std::vector<float> out = Stroked(p, s, e, closure, cgm);
    // The stroke is already in device units, so its points are only rounded and do not go through
    // Device.
    return Rounded(out.data(), static_cast<int>(out.size() / 2));
}

int Polyline(cgm::LINE_ATTRIBUTES* a, DATA* data, CGM* cgm, int n, void* client)
{
    Polyline(Of(client), Device(data->points(), Count(n), cgm), a->color);
    return 0;
}

int DisjointPolyline(cgm::LINE_ATTRIBUTES* a, DATA* data, CGM* cgm, int n, void* client)
{
    const std::vector<Point> p = Device(data->points(), Count(n), cgm);
    for (std::size_t i = 1; i < p.size(); i += 2) Of(client).line(p[i - 1], p[i], a->color);
    return 0;
}

int Polymarker(cgm::MARKER_ATTRIBUTES* a, DATA* data, CGM* cgm, int n, void* client)
{
    // Segment end points (x0, y0, x1, y1) as fractions of the marker size: 0 is horizontal, 2
    // vertical, and 1 and 3 are the diagonals. 0.35 is about 0.5 / √2, so every segment has about
    // the same half length.
    static constexpr float kSegments[4][4] = {{-0.5f, 0, 0.5f, 0}, {0.35f, 0.35f, -0.35f, -0.35f}, {0, 0.5f, 0, -0.5f}, {-0.35f, 0.35f, 0.35f, -0.35f}};
    Raster& r = Of(client);
    // The marker size in device units, scaled by xScale only.
    const double s = a->size * cgm->xform.xScale;
    for (const Point& p : Device(data->points(), Count(n), cgm)) {
        auto segment = [&](int k) {
            const float* g = kSegments[k];
            r.line({Pixel(p.x + s * g[0]), Pixel(p.y + s * g[1])}, {Pixel(p.x + s * g[2]), Pixel(p.y + s * g[3])}, a->color);
        };
        // Type 1 plots a pixel, 2 draws the horizontal and vertical segments, 3 all four, 5 the
        // two diagonals and 4 a circle; any other type draws nothing.
        switch (a->type) {
        case 1: r.plot(p.x, p.y, a->color); break;
        case 2: segment(0), segment(2); break;
        case 3: for (int k = 0; k < 4; ++k) segment(k); break;
        case 5: segment(1), segment(3); break;
        case 4: {
            // The viewer's d x d ellipse at (x - d / 2, y - d / 2), d and d / 2 whole pixels.
            const int d = Pixel(s);
            // With d 5, d / 2 is 2 and half is 2.5, so the centre lands at x + 0.5; with d 4 it
            // lands on x itself.
            const float half = d / 2.0f, cx = static_cast<float>(p.x - d / 2) + half, cy = static_cast<float>(p.y - d / 2) + half;
            // The start vector equals the end vector and closure is 1, so the whole circle is
            // stroked; the second point lies half a diameter above the centre.
            const float c[6] = {cx, cy, cx + half, cy, cx, cy - half}, v[2] = {1, 0};
            // A size that rounds to 0 pixels or less draws nothing.
            if (d > 0) {
                const std::vector<float> out = Stroked(c, v, v, 1, cgm);
                Outline(r, Shape(Rounded(out.data(), static_cast<int>(out.size() / 2))), a->color, false);
            }
            break;
        }
        default: break;
        }
    }
    return 0;
}

int Text(cgm::TEXT_ATTRIBUTES* a, DATA* data, CGM* cgm, cgm::render_struct* table, void* client)
{
    Raster& r = Of(client);
    // Set before forwarding, so the stroke slots draw in the text colour; it stays set after the
    // call until the next text.
    r.strokeColor = a->color;
    if (r.textEngine) r.textEngine(a, data, cgm, table, client);
    return 0;
}

int Polygon(cgm::SHAPE_ATTRIBUTES* a, DATA* data, CGM* cgm, int n, void* client)
{
    DrawShape(Of(client), a, Shape(Device(data->points(), Count(n), cgm)));
    return 0;
}

int PolygonSet(cgm::SHAPE_ATTRIBUTES* a, DATA* data, CGM* cgm, int n, void* client)
{
    Shape s(Device(data->points(), Count(n), cgm));
    // The flags are copied for the same clamped count as the points, so flag i belongs to point i.
    s.flags.assign(data->flags, data->flags + Count(n));
    if (s.flags.empty()) return 0;
    s.starts.clear();
    if (s.flags.back() == 0 || s.flags.back() == 1) s.flags.back() = 2;  // the last point always closes
    // A figure starts at point 0 and after each point flagged 2 or 3: flags {1, 1, 3, 0, 0, 2}
    // give starts {0, 3}.
    for (std::size_t i = 0; i < s.flags.size(); ++i)
        if (i == 0 || s.flags[i - 1] == 2 || s.flags[i - 1] == 3) s.starts.push_back(i);
    DrawShape(Of(client), a, s);
    return 0;
}

int CellRow(cgm::X_CELL_ATTRIBUTES* a, DATA* data, CGM*, int row, void* client)
{
    // Missing boundaries, or a row outside 0 to rows - 1, draw nothing; rowBoundaries is read at
    // row and row + 1.
    if (!a->columnBoundaries || !a->rowBoundaries || row < 0 || row >= a->rows) return 0;
    Raster& r = Of(client);
    const int* b = a->columnBoundaries;
    // Cells are plotted in device pixels offset from left and top, without the XFORM. Boundaries
    // may run either way, so each span goes from its smaller end up to, but not including, its
    // larger end.
    const int across0 = std::min(a->rowBoundaries[row], a->rowBoundaries[row + 1]);
    const int across1 = std::max(a->rowBoundaries[row], a->rowBoundaries[row + 1]);
    // Column i spans b[i] to b[i + 1] in its own colour; orientation 0 lays the row's columns
    // along x, any other orientation along y.
    for (int i = 0; i < a->columns; ++i) {
        const COLOR color = data->colors()[i];
        for (int along = std::min(b[i], b[i + 1]); along < std::max(b[i], b[i + 1]); ++along)
            for (int across = across0; across < across1; ++across) {
                if (a->orientation == 0) r.plot(a->left + along, a->top + across, color);
                else r.plot(a->left + across, a->top + along, color);
            }
    }
    return 0;
}

int Rectangle(cgm::SHAPE_ATTRIBUTES* a, DATA* data, CGM* cgm, int, void* client)
{
    const std::vector<Point> c = Device(data->points(), 2, cgm);
    // The four corners are given in order around the rectangle, so the outline closes through all
    // four edges.
    DrawShape(Of(client), a, Shape({c[0], {c[1].x, c[0].y}, c[1], {c[0].x, c[1].y}}));
    return 0;
}

int Circle(cgm::SHAPE_ATTRIBUTES* a, DATA* data, CGM* cgm, int, void* client)
{
    const float* p = data->points();
    // The centre is p[0], p[1] and the radius p[2]; the circle is a full turn from 0 with closure
    // 1.
    DrawShape(Of(client), a, Shape(DeviceArc(p, p[2], 0, 360, 1, cgm)));
    return 0;
}

int Arc3Point(cgm::LINE_ATTRIBUTES* a, DATA* data, CGM* cgm, int, void* client)
{
    const float* p = data->points();
    // The centre is at p[6], p[7], the radius p[8], the start angle p[9] and the extent p[10],
    // stroked open.
    Polyline(Of(client), DeviceArc(p + 6, p[8], p[9], p[10], -1, cgm), a->color);
    return 0;
}

int Arc3PointClose(cgm::SHAPE_ATTRIBUTES* a, DATA* data, CGM* cgm, int, void* client)
{
    const float* p = data->points();
    // The closure type comes first at p[6], so centre, radius and angles sit one float later than
    // for Arc3Point.
    DrawShape(Of(client), a, Shape(DeviceArc(p + 7, p[9], p[10], p[11], cgm::ClosureOf(p[6]), cgm)));
    return 0;
}

int ArcCentre(cgm::LINE_ATTRIBUTES* a, DATA* data, CGM* cgm, int, void* client)
{
    const float* p = data->points();
    // The centre is p[0], p[1], the radius p[6], the start p[7] and the extent p[8], stroked open.
    Polyline(Of(client), DeviceArc(p, p[6], p[7], p[8], -1, cgm), a->color);
    return 0;
}

int ArcCentreClose(cgm::SHAPE_ATTRIBUTES* a, DATA* data, CGM* cgm, int, void* client)
{
    const float* p = data->points();
    // The closure type is p[7], so the start and extent move to p[8] and p[9].
    DrawShape(Of(client), a, Shape(DeviceArc(p, p[6], p[8], p[9], cgm::ClosureOf(p[7]), cgm)));
    return 0;
}

int Ellipse(cgm::SHAPE_ATTRIBUTES* a, DATA* data, CGM* cgm, int, void* client)
{
    // Start and end are both (0, 1), which gives the whole ellipse. It is stroked in VDC, so its
    // points go through Device afterwards.
    const float up[2] = {0, 1};
    const std::vector<float> out = Stroked(data->points(), up, up, -1, cgm);
    DrawShape(Of(client), a, Shape(Device(out.data(), static_cast<int>(out.size() / 2), cgm)));
    return 0;
}

int EllipticalArc(cgm::LINE_ATTRIBUTES* a, DATA* data, CGM* cgm, int, void* client)
{
    const float* p = data->points();
    // The start vector is p[6], p[7] and the end vector p[8], p[9].
    const std::vector<float> out = Stroked(p, p + 6, p + 8, -1, cgm);
    Polyline(Of(client), Device(out.data(), static_cast<int>(out.size() / 2), cgm), a->color);
    return 0;
}

int EllipticalArcClose(cgm::SHAPE_ATTRIBUTES* a, DATA* data, CGM* cgm, int, void* client)
{
    const float* p = data->points();
    // As for the open arc, with the closure type read from p[10].
    const std::vector<float> out = Stroked(p, p + 6, p + 8, cgm::ClosureOf(p[10]), cgm);
    DrawShape(Of(client), a, Shape(Device(out.data(), static_cast<int>(out.size() / 2), cgm)));
    return 0;
}

int StrokeLine(float* points, int n, CGM* cgm, void* client)
{
    // Drawn in the colour left by the last Text call.
    Polyline(Of(client), Device(points, Count(n), cgm), Of(client).strokeColor);
    return 0;
}

int StrokeFigure(float* points, int n, CGM* cgm, void* client)
{
    Raster& r = Of(client);
    const Shape s(Device(points, Count(n), cgm));
    // Filled and then outlined in the same colour, so parts too thin to hold a pixel centre still
    // show.
    r.fill(s.points, s.starts, r.strokeColor);
    Outline(r, s, r.strokeColor, false);
    return 0;
}

int StrokeFigureSet(float* points, int n, int* figureCounts, CGM* cgm, void* client)
{
    Raster& r = Of(client);
    Shape s(Device(points, Count(n), cgm));
    s.starts.clear();
    // figureCounts gives each figure's point count and ends at its first count of 0 or less, or
    // when the points run out: counts {4, 3, 0} over 7 points give starts {0, 4}.
    for (std::size_t start = 0, k = 0; start < s.points.size() && figureCounts[k] > 0; start += figureCounts[k++])
        s.starts.push_back(start);
    r.fill(s.points, s.starts, r.strokeColor);
    Outline(r, s, r.strokeColor, false);
    return 0;
}

int FastText(cgm::LINE_ATTRIBUTES* a, DATA* data, CGM* cgm, int, void* client)
{
    // Two points, drawn as one line.
    Polyline(Of(client), Device(data->points(), 2, cgm), a->color);
    return 0;
}

int SimplePolygon(COLOR* color, DATA* data, CGM* cgm, int n, void* client)
{
    // Filled as one figure, with no outline.
    Of(client).fill(Device(data->points(), Count(n), cgm), {0}, *color);
    return 0;
}

// The viewer's rectangle from two VDC points: smaller x and y, width and height |difference|.
void DeviceRectangle(const double rectangle[4], const cgm::XFORM* xform, int out[4])
{
    const float vdc[4] = {static_cast<float>(rectangle[0]), static_cast<float>(rectangle[1]),
                          static_cast<float>(rectangle[2]), static_cast<float>(rectangle[3])};
    float d[4];
    cgm::xForm(vdc, d, 2, xform);
    const int x0 = Pixel(d[0]), y0 = Pixel(d[1]), x1 = Pixel(d[2]), y1 = Pixel(d[3]);
    // Device corners (30, 40) and (10, 5) give x 10, y 5, width 20 and height 35.
    out[0] = std::min(x0, x1), out[1] = std::min(y0, y1), out[2] = std::abs(x1 - x0), out[3] = std::abs(y1 - y0);
}

int Background(double rectangle[4], COLOR* color, cgm::XFORM* xform, void* client)
{
    Raster& r = Of(client);
    int rect[4];
    DeviceRectangle(rectangle, xform, rect);
    // The background's rectangle becomes the clip, so later drawing stays inside it until a Clip
    // call replaces it.
    r.setClip(rect[0], rect[1], rect[2], rect[3]);
    const Point corners[4] = {{rect[0], rect[1]}, {rect[0] + rect[2], rect[1]}, {rect[0] + rect[2], rect[1] + rect[3]}, {rect[0], rect[1] + rect[3]}};
    // The fill takes pixel centres inside, so it covers columns rect[0] to rect[0] + width - 1,
    // the same columns as the clip.
    r.fill({corners, corners + 4}, {0}, *color);
    return 0;
}

int Clip(double rectangle[4], cgm::XFORM* xform, void* client)
{
    int rect[4];
    DeviceRectangle(rectangle, xform, rect);
    Of(client).setClip(rect[0], rect[1], rect[2], rect[3]);
    return 0;
}

// Integer division truncates toward zero, so one is subtracted when the signs differ and the
// division is inexact: -3 / 2 gives -2.
long long FloorDiv(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

// Negative sizes become 0, leaving an empty buffer; the clip starts as the whole buffer.
Raster::Raster(int width, int height, COLOR paper)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), paper_(paper),
      rgb_(3 * static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
{
    for (std::size_t i = 0; i < rgb_.size(); i += 3) rgb_[i] = paper.red, rgb_[i + 1] = paper.green, rgb_[i + 2] = paper.blue;
    setClip(0, 0, width_, height_);
}

cgm::render_struct Raster::table() const
{
    // The order must match render_struct's slots; slots 7, 8, 24 and 26 are null here.
    return {Polyline, DisjointPolyline, Polymarker, Text, Polygon, PolygonSet, CellRow, nullptr, nullptr, Rectangle,
            Circle, Arc3Point, Arc3PointClose, ArcCentre, ArcCentreClose, Ellipse, EllipticalArc, EllipticalArcClose,
            StrokeLine, StrokeFigure, StrokeFigureSet, FastText, SimplePolygon, Background, nullptr, Clip, nullptr};
}

COLOR Raster::at(int x, int y) const
{
    // Reads outside the buffer return the paper colour, so sketch may cover any range.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return paper_;
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * width_ + x);
    return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

std::string Raster::sketch(int x0, int y0, int x1, int y1) const
{
    std::string out;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const COLOR c = at(x, y);
            out += c.red == paper_.red && c.green == paper_.green && c.blue == paper_.blue ? '.' : '#';
        }
        out += '\n';
    }
    return out;
}

bool Raster::writePpm(const std::string& path) const
{
    // The deleter closes the file on the early return. At the end the file is released and closed
    // by hand, so a failed close makes the result false.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    bool ok = std::fprintf(file.get(), "P6\n%d %d\n255\n", width_, height_) > 0 &&
              std::fwrite(rgb_.data(), 1, rgb_.size(), file.get()) == rgb_.size();
    return std::fclose(file.release()) == 0 && ok;
}

void Raster::setClip(int x, int y, int w, int h)
{
    clip_[0] = std::max(x, 0);
    clip_[1] = std::max(y, 0);
    // Summed in long long so x + w cannot overflow int; a width or height of 0 or less leaves an
    // empty clip.
    clip_[2] = static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, width_));
    clip_[3] = static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, height_));
}

void Raster::plot(int x, int y, COLOR color)
{
    // clip_ never reaches outside the buffer, so this test also keeps the index in range.
    if (x < clip_[0] || y < clip_[1] || x >= clip_[2] || y >= clip_[3]) return;
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * width_ + x);
    rgb_[i] = color.red, rgb_[i + 1] = color.green, rgb_[i + 2] = color.blue;
}

void Raster::line(Point a, Point b, COLOR color)
{
    // Along the longer axis, every column (or row) once; the other coordinate rounded half up.
    // Only the part inside the clip is walked, so far-away end points cost nothing.
    const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
    // u is the longer axis and v the other. The swap makes u run upward, so the same pixels are
    // drawn whichever way the line is given.
    long long u0 = steep ? a.y : a.x, v0 = steep ? a.x : a.y, u1 = steep ? b.y : b.x, v1 = steep ? b.x : b.y;
    if (u0 > u1) std::swap(u0, u1), std::swap(v0, v1);
    const long long du = u1 - u0, dv = v1 - v0;
    // Only the part of the longer axis inside the clip is walked.
    const long long from = std::max<long long>(u0, steep ? clip_[1] : clip_[0]);
    const long long to = std::min<long long>(u1, (steep ? clip_[3] : clip_[2]) - 1);
    for (long long u = from; u <= to; ++u) {
        // This is v0 + dv (u - u0) / du rounded half up, computed exactly as floor((2 (u - u0) dv
        // + du) / (2 du)). From (0, 0) to (4, 1), u 1 gives floor(6 / 8) = 0 and u 2 gives floor(8
        // / 8) = 1. A du of 0 is a single point.
        const long long v = du == 0 ? v0 : v0 + FloorDiv(2 * (u - u0) * dv + du, 2 * du);
        if (steep) plot(static_cast<int>(v), static_cast<int>(u), color);
        else plot(static_cast<int>(u), static_cast<int>(v), color);
    }
}

void Raster::fill(const std::vector<Point>& points, const std::vector<std::size_t>& figureStarts, COLOR color)
{
    std::vector<double> crossings;
    for (int y = clip_[1]; y < clip_[3]; ++y) {
        // Each row is sampled at its pixel centre.
        const double yc = y + 0.5;
        crossings.clear();
        for (std::size_t k = 0; k < figureStarts.size(); ++k) {
            const std::size_t begin = figureStarts[k];
            const std::size_t end = k + 1 < figureStarts.size() ? figureStarts[k + 1] : points.size();
            for (std::size_t i = begin; i < end; ++i) {
                const Point p = points[i], q = points[i + 1 < end ? i + 1 : begin];
                // An edge counts only when exactly one of its ends lies below the centre line, so
                // horizontal edges add nothing and a vertex shared by two edges counts once.
                if ((p.y > yc) != (q.y > yc))
                    crossings.push_back(p.x + (yc - p.y) * (double(q.x) - p.x) / (double(q.y) - p.y));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // The sorted crossings are paired even-odd; an unpaired last crossing is dropped.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centres x + 0.5 lie in [left, right).
            const double left = std::max(std::ceil(crossings[i] - 0.5), double(clip_[0]));
            // Crossings 3.2 and 7.5 give left ceil(2.7) = 3 and right ceil(7.0) = 7, so columns 3
            // to 6 are filled.
            const double right = std::min(std::ceil(crossings[i + 1] - 0.5), double(clip_[2]));
            for (int x = static_cast<int>(left); x < right; ++x) plot(x, y, color);
        }
    }
}

}  // namespace cgm_test
