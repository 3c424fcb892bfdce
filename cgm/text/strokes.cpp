// Stroking one character: its strokes (straight, circular arcs, quadratic curves) become VDC
// points in the figure buffer, and each finished figure goes to the caller's callback.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <numbers>
#include <vector>

#include "cgm/state/cgm.h"
#include "cgm/text/engine.h"

namespace cgm {
namespace {

namespace ff = font_format;

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr std::size_t kFirstFigurePoints = 64000;
// An arc's steps follow its device radius; past a radius of about 1e10 pixels, which no device
// shows, more steps would only cost time and memory.
constexpr double kMaxArcSteps = 32768;

enum FigureKind { kLineFigure, kPolygonFigure, kPolygonSetFigure };

// The points of the figure being built and, in polygon-set mode, of the character's figures
// finished before it.
struct FigureBuffer {
    std::vector<float> points;  // x, y pairs
    std::size_t figureStart = 0;  // first float of the current figure
    std::vector<int> counts;      // points of each finished polygon-set figure
    std::vector<double> arc;      // intermediate points of one arc, font units
};

FigureBuffer& Figures()
{
    static FigureBuffer buffer;
    return buffer;
}

[[noreturn]] void OutOfMemory()
{
    std::fputs("Error allocating memory for font data\n", stderr);
    std::exit(-1);
}

void Append(FigureBuffer& buffer, const double p[2])
{
    try {
        if (buffer.points.capacity() == 0) buffer.points.reserve(2 * kFirstFigurePoints);
        buffer.points.push_back(float(p[0]));
        buffer.points.push_back(float(p[1]));
    } catch (const std::bad_alloc&) {
        OutOfMemory();
    }
}

// Hands the current figure on: a line or polygon to its callback, a polygon-set figure to the
// character's list. An empty figure is not delivered.
void EndFigure(FigureBuffer& buffer, int kind, const StrokeTarget& target)
{
    const std::size_t floats = buffer.points.size() - buffer.figureStart;
    if (floats == 0) return;
    const int count = int(floats / 2);
    if (kind == kPolygonSetFigure) {
        try {
            buffer.counts.push_back(count);
        } catch (const std::bad_alloc&) {
            OutOfMemory();
        }
        buffer.figureStart = buffer.points.size();
        return;
    }
    const StrokeSlot slot = kind == kLineFigure ? target.line : target.polygon;
    if (slot) slot(buffer.points.data() + buffer.figureStart, count, target.cgm, target.client);
    buffer.points.resize(buffer.figureStart);
}

// A character's polygon-set figures together, their counts ended by a 0.
void EndCharacter(FigureBuffer& buffer, const StrokeTarget& target)
{
    if (!buffer.counts.empty()) {
        try {
            buffer.counts.push_back(0);
        } catch (const std::bad_alloc&) {
            OutOfMemory();
        }
        if (target.polygonSet)
            target.polygonSet(buffer.points.data(), int(buffer.figureStart / 2), buffer.counts.data(), target.cgm,
                              target.client);
    }
    buffer.points.clear();
    buffer.counts.clear();
    buffer.figureStart = 0;
}

// Adds a point to the current figure, or starts a new figure with it once the figure so far has
// gone to the callback of kind.
void plot_point(FigureBuffer& buffer, const double p[2], int kind, bool newFigure, const StrokeTarget& target)
{
    if (newFigure) EndFigure(buffer, kind, target);
    Append(buffer, p);
}

double AngleOf(double dx, double dy)
{
    const double a = std::atan2(dy, dx);
    return a < 0 ? a + kTwoPi : a;
}

}  // namespace

void transform(const CharTransform& m, double x, double y, double out[2])
{
    out[0] = m.a * x + m.b * y + m.offset[0];
    out[1] = m.c * x + m.d * y + m.offset[1];
}

double get_pixel_radius(const double end[2], const double centre[2], const CGM* cgm)
{
    const double length = std::sqrt(square(end[0] - centre[0]) + square(end[1] - centre[1]));
    return cgm ? length * cgm->xform.xScale : length;
}

void stroke_arc(const double previous[2], const Stroke& stroke, const CharTransform& m, const CGM* cgm,
                std::vector<double>& points)
{
    points.clear();
    const double cx = stroke.parameter[0], cy = stroke.parameter[1];
    const double r = std::sqrt(square(stroke.x - cx) + square(stroke.y - cy));
    double start = AngleOf(previous[0] - cx, previous[1] - cy);
    double end = AngleOf(stroke.x - cx, stroke.y - cy);
    if (stroke.kind == ff::kArcCounterClockwise) {
        if (end <= start) end += kTwoPi;
    } else if (end >= start) {
        start += kTwoPi;
    }
    const double span = end - start;
    double endPoint[2], centre[2];
    transform(m, stroke.x, stroke.y, endPoint);
    transform(m, cx, cy, centre);
    const double radius = get_pixel_radius(endPoint, centre, cgm);
    // Small arcs need few points: half a turn a step below a device radius of 24.
    const double step = radius >= 24 ? 2 * std::acos(1 - 48 / radius) : std::numbers::pi;
    const double steps = std::floor(std::min(std::fabs(span) / step + 1, kMaxArcSteps));
    if (!(steps >= 2)) return;
    const int n = int(steps);
    const double delta = span / n;
    try {
        for (int k = 1; k < n; ++k) {
            const double a = start + k * delta;
            points.push_back(std::trunc(cx + r * std::cos(a)));
            points.push_back(std::trunc(cy + r * std::sin(a)));
        }
    } catch (const std::bad_alloc&) {
        std::fputs("Error allocating memory to stroke text curve.\n", stderr);
        points.clear();
    }
}

int stroke_quadbspline(const double previous[2], const Stroke& stroke, double points[20])
{
    const double q[2] = {double(stroke.parameter[0]), double(stroke.parameter[1])};
    const double p2[2] = {double(stroke.x), double(stroke.y)};
    int n = 0;
    for (double t = 0.1; t <= 1.0 && n < 10; t += 0.1, ++n) {
        const double a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
        points[2 * n] = a * previous[0] + b * q[0] + c * p2[0];
        points[2 * n + 1] = a * previous[1] + b * q[1] + c * p2[1];
    }
    return n;
}

int place_char(FontSlot* slot, int code, const CharTransform& m, const StrokeTarget& target, char* message)
{
    const CharHeader* header = nullptr;
    if (get_char_header(slot, code, &header, message)) return 1;
    if (header->strokeCount <= 0) return 0;
    const Stroke* strokes = nullptr;
    if (const int status = get_char_strokes(slot, code, &strokes, message)) return status;
    FigureBuffer& buffer = Figures();
    double previous[2] = {0, 0};
    int kind = kLineFigure;
    for (int i = 0; i < header->strokeCount; ++i) {
        const Stroke& s = strokes[i];
        kind = s.kind == ff::kOutline ? kLineFigure : target.mode == 0 ? kPolygonFigure : kPolygonSetFigure;
        double p[2];
        if (s.kind == ff::kArcCounterClockwise || s.kind == ff::kArcClockwise) {
            stroke_arc(previous, s, m, target.cgm, buffer.arc);
            for (std::size_t k = 0; k < buffer.arc.size(); k += 2) {
                transform(m, buffer.arc[k], buffer.arc[k + 1], p);
                plot_point(buffer, p, kind, false, target);
            }
        } else if (s.kind == ff::kQuadraticCurve) {
            double curve[20];
            const int n = stroke_quadbspline(previous, s, curve);
            for (int k = 0; k < n; ++k) {
                transform(m, curve[2 * k], curve[2 * k + 1], p);
                plot_point(buffer, p, kind, false, target);
            }
        }
        transform(m, s.x, s.y, p);
        plot_point(buffer, p, kind, s.pen == 0, target);
        previous[0] = s.x;
        previous[1] = s.y;
    }
    EndFigure(buffer, kind, target);
    EndCharacter(buffer, target);
    return 0;
}

}  // namespace cgm
