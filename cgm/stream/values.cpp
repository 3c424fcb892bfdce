/*
 * Reads VDC values, point lists and a few other parameters at the precisions and VDC type held in
 * the CGM state. A vdcType of 1 routes to the real readers at the VDC real precision; any other
 * type reads signed integers at the VDC integer precision. GetVdcVertices builds on GetVdcFloats,
 * which builds on ygtint or GetDoubles.
 */
#include "cgm/stream/values.h"

#include <algorithm>

#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "cgm/stream/decode.h"
#include "cgm/stream/warnings.h"

namespace cgm {

int GetRealPrecisionIndex(const std::uint8_t* parameters, std::size_t available, const CGM* cgm)
{
    return ReadRealPrecision(parameters, available, cgm->integerPrecision);
}

std::size_t VdcBytes(const CGM* cgm)
{
    if (cgm->vdcType == 1) return RealBytes(cgm->vdcRealPrecision);
    // Integer precision in bits divided by 8, so a precision below 8 bits gives 0.
    return static_cast<std::size_t>(cgm->vdcIntegerPrecision / 8);
}

int GetVdc(const std::uint8_t* bytes, std::size_t available, int count, int* intOut, float* floatOut, const CGM* cgm)
{
    // Returns 1 when floatOut received reals, 0 when intOut received integers.
    if (cgm->vdcType == 1) {
        GetDoubles(bytes, available, count, floatOut, cgm->vdcRealPrecision);
        return 1;
    }
    ygtint(bytes, available, &count, intOut, cgm->vdcIntegerPrecision, 1);
    return 0;
}

std::size_t GetVdcFloats(const std::uint8_t* bytes, std::size_t available, int count, float* out, const CGM* cgm)
{
    if (cgm->vdcType == 1) return GetDoubles(bytes, available, count, out, cgm->vdcRealPrecision);
    const std::size_t width = VdcBytes(cgm);
    const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)),
                                                         width ? available / width : 0));
    // Values that do not fit read as 0.
    if (n < count) {
        Warn(Voice::Interpreter, Warning::ValuesCut, n, count);
        std::fill(out + n, out + count, 0.0f);
    }
    // Integers in runs through a small buffer, converted as they come.
    constexpr int kRun = 256;
    int values[kRun];
    std::size_t used = 0;
    // Integers are decoded in runs of at most 256 to keep the stack buffer small; 600 values take
    // runs of 256, 256 and 88.
    for (int done = 0; done < n;) {
        int run = std::min(kRun, n - done);
        used += ygtint(bytes + used, available - used, &run, values, cgm->vdcIntegerPrecision, 1);
        std::transform(values, values + run, out + done, [](int v) { return static_cast<float>(v); });
        done += run;
    }
    return used;
}

int GetVdcr(const std::uint8_t* bytes, std::size_t available, int* intOut, float* floatOut, int isReal,
            const CGM* cgm)
{
    // Returns 2 when the value is read as a real at the real precision (not the VDC one), else
    // GetVdc's 0 or 1.
    if (!isReal) return GetVdc(bytes, available, 1, intOut, floatOut, cgm);
    GetDoubles(bytes, available, 1, floatOut, cgm->realPrecision);
    return 2;
}

int GetVdcVertices(DATA* data, int length, const CGM* cgm, int firstPoint)
{
    const std::size_t pointBytes = 2 * VdcBytes(cgm);
    if (pointBytes == 0 || length <= 0) return 0;
    // n counts every point in the element; only up to kPointCount from firstPoint are decoded
    // (firstPoint 10 of 25 decodes 15).
    const int n = static_cast<int>(static_cast<std::size_t>(length) / pointBytes);
    if (firstPoint < 0 || firstPoint >= n) return n;
    const int points = std::min(n - firstPoint, static_cast<int>(DATA::kPointCount));
    const std::size_t skip = static_cast<std::size_t>(firstPoint) * pointBytes;
    GetVdcFloats(data->element + skip, static_cast<std::size_t>(length) - skip, 2 * points, data->points(), cgm);
    return n;
}

std::size_t GetGdpType(const std::uint8_t* bytes, std::size_t available, const CGM* cgm, int* identifier)
{
    int count = 1;
    *identifier = 0;
    return ygtint(bytes, available, &count, identifier, cgm->integerPrecision, 1);
}

void OrientAngle(const CGM* cgm, float* degrees)
{
    float a = *degrees;
    // Mirrors the angle for an extent flipped in x (30 becomes 150, 200 becomes 340), then for one
    // flipped in y (a becomes 360 - a, with 0 kept).
    if (cgm->vdcExtent[0] > cgm->vdcExtent[2]) a = a <= 180 ? 180 - a : 540 - a;
    if (cgm->vdcExtent[1] > cgm->vdcExtent[3] && a != 0) a = 360 - a;
    *degrees = a;
}

}  // namespace cgm
