// One seismic trace of a CGM+ trace display: colour background strip, variable-area fills,
// colour-by-amplitude fills and the wiggle line.
#include <algorithm>
#include <cmath>

#include <QBrush>
#include <QImage>

#include "cgm/primitives/records.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "cgm/traces/records.h"
#include "viewer/cgm_draw/callbacks.h"
#include "viewer/cgm_draw/client_data.h"
#include "viewer/cgm_draw/device.h"
#include "viewer/cgm_draw/polygon_region.h"
#include "viewer/cgm_draw/ypainter.h"

namespace viewer {
namespace {

// Either of bits 8 and 16 asks for the background strip; kValues gathers bits 1, 2, 4, 32 and 64,
// which are all drawn from the sample values below.
constexpr int kBackground = 24;
constexpr int kValues = 103;

// The trace in VDC: where it starts and which axis its samples run along.
struct Trace {
    float base[2];
    int s;    // sample axis: 0 x, 1 y
    int amp;  // amplitude axis
    float spacing;

    // along runs on the sample axis and across on the amplitude axis, both as offsets from base.
    void at(double along, double across, float out[2]) const
    {
        out[s] = float(base[s] + along);
        out[amp] = float(base[amp] + across);
    }
};

// The index is masked to its low 12 bits, 0 to 4095, before the colour table lookup.
const cgm::COLOR& SampleColor(const cgm::CGM* cgm, std::int32_t index) { return cgm->colorTable[index & 0xfff]; }

void Background(const Trace& t, const cgm::CGM_PLUS_TRACE_DISPLAY& d, const cgm::DATA* data, const cgm::CGM* cgm,
                ClientData* c, int n)
{
    // The strip reaches half a trace spacing either side of the trace's baseline and runs from
    // sample 0 to sample n - 1.
    const double h = std::fabs(double(d.traceSpacing)) * 0.5;
    float a[2], b[2];
    t.at(0, -h, a);
    t.at(double(n - 1) * t.spacing, h, b);
    const QPoint p = DevicePoint(a, cgm), q = DevicePoint(b, cgm);
    const QRect whole(QPoint(std::min(p.x(), q.x()), std::min(p.y(), q.y())),
                      QPoint(std::max(p.x(), q.x()), std::max(p.y(), q.y())));
    const QRect shown = whole.intersected(QRect(0, 0, c->width, c->height));
    if (shown.isEmpty()) return;
    QImage strip(shown.size(), QImage::Format_RGB32);
    if (strip.isNull()) return;
    // Sample axis x (s == 0): image columns across it; else image rows.
    const long long extent = t.s == 0 ? whole.width() : whole.height();
    const int lines = t.s == 0 ? shown.width() : shown.height();
    const int first = t.s == 0 ? shown.x() - whole.x() : shown.y() - whole.y();
    for (int j = 0; j < lines; ++j) {
        const long long k = std::min<long long>(((first + j) * 2LL * n + extent) / (2 * extent), n - 1);
        const cgm::COLOR& col = SampleColor(cgm, data->flags[k]);
        const QRgb rgb = qRgb(col.red, col.green, col.blue);
        if (t.s == 0)
            for (int y = 0; y < strip.height(); ++y) reinterpret_cast<QRgb*>(strip.scanLine(y))[j] = rgb;
        else
            std::fill_n(reinterpret_cast<QRgb*>(strip.scanLine(j)), strip.width(), rgb);
    }
    c->painter->drawImage(shown.x(), shown.y(), strip, 0, 0, -1, -1);
}

// The drawing area on one side of the baseline along the amplitude axis: from `from` to `to`.
QRegion Side(const ClientData* c, int amp, int from, int to)
{
    // The range is empty when it runs backwards, e.g. 0 to b - 1 with the baseline at pixel 0.
    if (to < from) return QRegion();
    // With amplitude along y this is a band of rows across the whole width; along x, a band of
    // columns across the whole height.
    return amp == 1 ? QRegion(0, from, c->width, to - from + 1) : QRegion(from, 0, to - from + 1, c->height);
}

}  // namespace

int cgmplus(cgm::CGM_PLUS_ATTRIBUTES* a, cgm::DATA* data, cgm::CGM* cgm, int n, void* client)
{
    auto* c = static_cast<ClientData*>(client);
    const cgm::CGM_PLUS_TRACE_DISPLAY* d = a->display;
    // Two point slots are kept free for the closing points onto the baseline added below.
    n = std::min({n, int(cgm::DATA::kFlagCount), int(cgm::DATA::kPointCount) - 2});
    if (!d || n <= 0) return 0;
    const int mode = d->displayMode;
    // Thinning skips traces whose number is not a multiple of the step, unless a background strip
    // is asked for.
    if (!(mode & kBackground) && d->thinningStep != 0 && a->traceNumber % d->thinningStep != 0) return 0;

    Trace t{};
    t.s = d->orientation == 1 ? 0 : 1;
    t.amp = 1 - t.s;
    t.spacing = d->sampleSpacing;
    t.base[0] = d->start[0];
    t.base[1] = d->start[1];
    // Each trace is offset from the start, across the samples, by its number times the trace
    // spacing.
    t.base[t.amp] += float(double(a->traceNumber) * d->traceSpacing);

    if (mode & kBackground) Background(t, *d, data, cgm, c, n);
    if (!(mode & kValues)) return 0;

    QPolygon& points = *c->points;
    // The shared point buffer only grows, so it is reused from trace to trace.
    if (points.size() < n + 2) points.resize(n + 2);
    const float* values = data->points();
    for (int i = 0; i < n; ++i) {
        float v[2];
        t.at(double(i) * t.spacing, values[i], v);
        points[i] = DevicePoint(v, cgm);
    }
    YPainter& painter = *c->painter;
    const int amp = t.amp;
    const QPoint baseline = DevicePoint(t.base, cgm);
    const int b = amp == 0 ? baseline.x() : baseline.y();
    int m = n;
    // Any fill bit (2, 4, 32 or 64) needs a closed polygon; an end already on the baseline gets no
    // extra point, so m is n, n + 1 or n + 2.
    if ((mode & kValues) != 1) {
        // Closed onto the baseline after the last point and back before the first.
        for (const QPoint& end : {points[n - 1], points[0]}) {
            if ((amp == 0 ? end.x() : end.y()) == b) continue;
            points[m++] = amp == 0 ? QPoint(b, end.y()) : QPoint(end.x(), b);
        }
    }
    const int far = amp == 0 ? c->width - 1 : c->height - 1;
    if (mode & (2 | 4)) {
        const ClipKeeper keep(painter);
        painter.setBrush(QBrush(ToQColor(d->fillColor), Qt::SolidPattern));
        painter.setPen(Qt::NoPen);
        if (mode & 2) {
            // When bit 4 is also set, bit 2's side starts at the baseline itself, so the two fills
            // meet without a gap; on its own, bit 2 leaves the baseline line unfilled.
            painter.setClipRegion(keep.within(Side(c, amp, (mode & 4) ? b : b + 1, far)));
            painter.drawPolygon(points, false, 0, m);
        }
        if (mode & 4) {
            painter.setClipRegion(keep.within(Side(c, amp, 0, b - 1)));
            painter.drawPolygon(points, false, 0, m);
        }
    }
    if (mode & (32 | 64)) {
        const ClipKeeper keep(painter);
        // Colours show only inside the closed wiggle, and when just one of bits 32 and 64 is set,
        // only on that bit's side of the baseline.
        QRegion region = PolygonRegion(points.mid(0, m), QRect(0, 0, c->width, c->height));
        if ((mode & 96) == 32) region = region.intersected(Side(c, amp, b + 1, far));
        if ((mode & 96) == 64) region = region.intersected(Side(c, amp, 0, b - 1));
        painter.setClipRegion(keep.within(region));
        // Each sample colours a slab from half a spacing before it to half a spacing after it,
        // across the whole amplitude range: with spacing 2, sample 0 covers -1 to 1 and sample 1
        // covers 1 to 3.
        double from = -0.5 * t.spacing;
        for (int i = 0; i < n; ++i) {
            const double to = (i + 0.5) * t.spacing;
            float p[2], q[2];
            t.at(from, a->smallest, p);
            t.at(to, a->largest, q);
            const QPoint dp = DevicePoint(p, cgm), dq = DevicePoint(q, cgm);
            painter.fillRect(RectFromPoints(dp.x(), dp.y(), dq.x(), dq.y()),
                             QBrush(ToQColor(SampleColor(cgm, data->flags[i])), Qt::SolidPattern));
            from = to;
        }
    }
    if (mode & 1) {
        painter.setPen(ThinPen(d->lineColor));
        // Only the n sample points are stroked, not the closing points.
        painter.drawPolyline(points, 0, n);
    }
    return 0;
}

}  // namespace viewer
