/*
 * Turns a measured extent into the one six-value size record the readers return, or into a failure
 * status with no records. size_from_file opens the file, runs a format's measure function and
 * hands its result to one of the two.
 */
#include "size_record.h"

#include <cstdio>
#include <cstdlib>

#include "fileid.h"

namespace fileid {

int size_failure(const SizeOut& out, const char* text)
{
    *out.count = 0;
    *out.records = nullptr;
    // An empty text keeps the message as it was. measure_jpeg relies on this after libjpeg has
    // already printed its own error.
    if (*text) std::snprintf(out.message, kTextSize, "%s", text);
    return kSizeFailed;
}

// The record holds two zeros, the pixel width and height, then each divided by its resolution. For
// example, 37 x 23 pixels at 100 dpi gives 0.37 and 0.23. When there is no usable resolution the
// last two are 0.
int size_record(const SizeOut& out, const Extent& extent, double dpi, const char* allocFailure)
{
    auto* record = static_cast<double*>(std::malloc(kRecordValues * sizeof(double)));
    if (!record) return size_failure(out, allocFailure);
    double xres = extent.xres, yres = extent.yres;
    const char* units = extent.units;
    if (dpi > 0) {
        xres = yres = dpi;
        units = "pixels";
    }
    const bool known = xres > 0 && yres > 0;
    record[0] = record[1] = 0;
    record[2] = extent.width;
    record[3] = extent.height;
    record[4] = known ? extent.width / xres : 0;
    record[5] = known ? extent.height / yres : 0;
    *out.count = 1;
    *out.records = record;
    std::snprintf(out.units, kTextSize, "%s", units);
    if (known) return kSizeKnown;
    std::snprintf(out.message, kTextSize, "%s", "no dpi information");
    return kExtentOnly;
}

int size_from_file(const char* path, double dpi, const SizeOut& out, Measure measure)
{
    Input in(path);
    if (!in.is_open()) return size_failure(out, kOpenFailed);
    Extent extent;
    if (const char* failure = measure(in, extent)) return size_failure(out, failure);
    return size_record(out, extent, dpi);
}

}  // namespace fileid
