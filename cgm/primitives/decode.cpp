/*
 * Decodes primitive parameters from DATA's element area into its point, flag and text areas, and
 * adds the band shift and any translation to positions only. Point lists go through PointList.
 * Fixed-parameter primitives go through Fixed, which checks the length with Fits before reading.
 * Texts read their fixed part with a ParamCursor and leave the string to Text. Counts beyond the
 * areas are either capped by Cut or split by Pieces into decodes that start at first(k).
 */
#include "cgm/primitives/decode.h"

#include <algorithm>
#include <cstdio>

#include "cgm/display/gpe.h"
#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/data.h"
#include "cgm/stream/decode.h"
#include "cgm/stream/values.h"

namespace cgm {

namespace {

constexpr int kPointCapacity = static_cast<int>(DATA::kPointCount);
constexpr int kFlagCapacity = static_cast<int>(DATA::kFlagCount);
constexpr std::size_t kEnumeratedBytes = 2;

// Adds the band shift and the translation to n points.
void Shift(float* p, int n, const CGM* cgm, const float* offset, int bandNumber)
{
    float band;
    // The band shift moves x only. With band 0 and no translation, nothing is added.
    NeedBandedAdjustment(cgm, bandNumber, &band);
    const float dx = band + (offset ? offset[0] : 0.0f), dy = offset ? offset[1] : 0.0f;
    if (dx == 0 && dy == 0) return;
    for (int i = 0; i < n; ++i) {
        p[2 * i] += dx;
        p[2 * i + 1] += dy;
    }
}

bool Fits(int length, std::size_t needed)
{
    // Callers check this before reading, so a short element is never read past its end. A negative
    // length never fits. E.g. length 6 against 8 needed warns and returns false.
    if (length >= 0 && static_cast<std::size_t>(length) >= needed) return true;
    std::printf("%%YQB-W-LENGTH, Element of %d bytes is shorter than its %zu parameter bytes, ignored.\n", length, needed);
    return false;
}

int Cut(const char* what, int n, int capacity)
{
    if (n <= capacity) return n;
    std::printf("%%YQB-W-POINTS, %s of %d points cut to %d.\n", what, n, capacity);
    return capacity;
}

int PointList(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber, int firstPoint)
{
    // n counts the element's whole list, but only the points from firstPoint on that fit the area
    // are shifted. E.g. with a 1000-point area, n = 2500 and firstPoint = 1998 shift 502 points; a
    // firstPoint past n shifts none.
    const int n = GetVdcVertices(data, length, cgm, firstPoint);
    Shift(data->points(), std::clamp(n - firstPoint, 0, kPointCapacity), cgm, offset, bandNumber);
    return n;
}

// `values` VDC values into P[0...], the first `points` of them points; with a closure, the
// enumerated value after them into P[values]. 0 or kTooShort.
int Fixed(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber, int values, int points, bool closure)
{
    // Only the first `points` pairs are shifted. E.g. CIRCULAR ARC CENTRE reads 7 values and
    // shifts only P[0] and P[1]; with a closure, its type goes into P[7].
    const std::size_t vdc = static_cast<std::size_t>(values) * VdcBytes(cgm);
    if (!Fits(length, vdc + (closure ? kEnumeratedBytes : 0))) return kTooShort;
    float* p = data->points();
    GetVdcFloats(data->element, vdc, values, p, cgm);
    if (closure) {
        ParamCursor in{data->element + vdc, static_cast<std::size_t>(length) - vdc};
        p[values] = static_cast<float>(in.enumerated());
    }
    Shift(p, points, cgm, offset, bandNumber);
    return 0;
}

// The string after the fixed parameters into the text area.
void Text(DATA* data, ParamCursor& in)
{
    int characters;
    // The string is read from wherever the cursor stands, so callers must advance past every fixed
    // parameter first. The character count is not used.
    ygtstr(in.at, in.left, data->text, DATA::kTextSize, &characters);
    float* p = data->points();
    p[2] = p[3] = 0;
}

}  // namespace

Pieces::Pieces(int kind, int n) : points(std::max(n, 0)), step(kind == kPolylineKind ? kPointCapacity - 1 : kPointCapacity)
{
    // The count is one piece plus the ceiling of the remaining points over step. A polyline steps
    // one less, so each piece repeats the previous piece's last point. E.g. with a 1000-point area
    // and 2500 polyline points: step 999, count 1 + ceil(1500 / 999) = 3, pieces starting at 0,
    // 999 and 1998.
    count = points <= kPointCapacity ? 1 : 1 + (points - kPointCapacity + step - 1) / step;
}

// The last piece is shorter: in the example above, size(2) = min(1000, 2500 − 1998) = 502. With no
// points, count is 1 and size(0) is 0.
int Pieces::size(int k) const { return std::min(kPointCapacity, points - first(k)); }

int ProcessPolyline(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber, int firstPoint)
{
    return PointList(data, length, cgm, offset, bandNumber, firstPoint);
}

int ProcessDisjointPolyline(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber, int firstPoint)
{
    return PointList(data, length, cgm, offset, bandNumber, firstPoint);
}

int ProcessPolyMarker(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber, int firstPoint)
{
    return PointList(data, length, cgm, offset, bandNumber, firstPoint);
}

int ProcessPolygon(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber)
{
    // A polygon goes to its slot in one call, so it is capped instead of split. PointList has
    // already shifted only the stored points.
    return Cut("Polygon", PointList(data, length, cgm, offset, bandNumber, 0), kPointCapacity);
}

int ProcessRectangle(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber)
{
    // Two corners come from 4 values and both are shifted; 2 is the count its slot receives.
    if (Fixed(data, length, cgm, offset, bandNumber, 4, 2, false)) return kTooShort;
    return 2;
}

int ProcessPolygonSet(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber)
{
    const std::size_t vdc = 2 * VdcBytes(cgm), vertex = vdc + kEnumeratedBytes;
    // Each vertex is two VDC values followed by an enumerated edge flag, and leftover bytes are
    // ignored. E.g. with VdcBytes 4 a vertex takes 10 bytes, so 105 bytes give 10 vertices. A
    // negative length gives 0.
    const int n = Cut("Polygon Set", static_cast<int>(static_cast<std::size_t>(std::max(length, 0)) / vertex), kFlagCapacity);
    float* p = data->points();
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* at = data->element + static_cast<std::size_t>(i) * vertex;
        GetVdcFloats(at, vdc, 2, p + 2 * i, cgm);
        ParamCursor in{at + vdc, kEnumeratedBytes};
        data->flags[i] = in.enumerated();
    }
    Shift(p, n, cgm, offset, bandNumber);
    return n;
}

int ProcessCircle(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber)
{
    return Fixed(data, length, cgm, offset, bandNumber, 3, 1, false);
}

int ProcessCircularArc3Pt(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber)
{
    return Fixed(data, length, cgm, offset, bandNumber, 6, 3, false);
}

int ProcessCircularArc3PtClose(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber)
{
    return Fixed(data, length, cgm, offset, bandNumber, 6, 3, true);
}

int ProcessCircularArcCenter(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber)
{
    return Fixed(data, length, cgm, offset, bandNumber, 7, 1, false);
}

int ProcessCircularArcCenterClose(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber)
{
    return Fixed(data, length, cgm, offset, bandNumber, 7, 1, true);
}

int ProcessEllipse(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber)
{
    return Fixed(data, length, cgm, offset, bandNumber, 6, 3, false);
}

int ProcessEllipseArc(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber)
{
    return Fixed(data, length, cgm, offset, bandNumber, 10, 3, false);
}

int ProcessEllipseArcClose(DATA* data, int length, CGM* cgm, const float* offset, int bandNumber)
{
    return Fixed(data, length, cgm, offset, bandNumber, 10, 3, true);
}

int ProcessText(DATA* data, CGM* cgm, int, int length, int bandNumber)
{
    const std::size_t vdc = 2 * VdcBytes(cgm);
    // This needs the position, the flag and at least one string byte. Text gets the band shift but
    // no translation.
    if (!Fits(length, vdc + kEnumeratedBytes + 1)) return kTooShort;
    ParamCursor in{data->element, static_cast<std::size_t>(length)};
    in.advance(GetVdcFloats(in.at, vdc, 2, data->points(), cgm));
    Shift(data->points(), 1, cgm, nullptr, bandNumber);
    in.enumerated();  // final or not: a TEXT stands alone
    Text(data, in);
    return 0;
}

int ProcessRestrictedText(DATA* data, CGM* cgm, int, int length, int bandNumber, float box[2])
{
    const std::size_t vdc = 4 * VdcBytes(cgm);
    if (!Fits(length, vdc + kEnumeratedBytes + 1)) return kTooShort;
    ParamCursor in{data->element, static_cast<std::size_t>(length)};
    float v[4];
    in.advance(GetVdcFloats(in.at, vdc, 4, v, cgm));
    box[0] = v[0];
    box[1] = v[1];
    float* p = data->points();
    p[0] = v[2];
    p[1] = v[3];
    Shift(p, 1, cgm, nullptr, bandNumber);
    // The result is 0 or 1, so it never collides with kTooShort.
    const int final = in.enumerated() != 0;
    Text(data, in);
    return final;
}

int ProcessAppendText(DATA* data, CGM* cgm, int, int length)
{
    if (!Fits(length, kEnumeratedBytes + 1)) return kTooShort;
    ParamCursor in{data->element, static_cast<std::size_t>(length)};
    float* p = data->points();
    // Neither band shift nor translation is added to the text end position here.
    p[0] = cgm->textEndPosition[0];
    p[1] = cgm->textEndPosition[1];
    const int final = in.enumerated() != 0;
    Text(data, in);
    return final;
}

}  // namespace cgm
