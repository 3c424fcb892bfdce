#pragma once
// The sizes an RTL job's header states, worked out in doubles so that a request can be checked
// against them before any becomes an integer of the job.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace raster {

struct RtlSheet {
    double paper_width = 0, paper_length = 0;  // decipoints, margin included
    double plot_length = 0;                    // HP-GL/2 plotter units
    double width = 0, length = 0;              // destination size in decipoints (sized jobs)
};

// Paper in decipoints: at least 5953, with 3 inches added.
inline double rtl_paper(double inches)
{
    return std::max(std::floor(inches * 720), 5953.0) + 2160;
}

inline RtlSheet rtl_sheet(double width_inches, double length_inches)
{
    RtlSheet s;
    s.paper_width = rtl_paper(width_inches);
    s.paper_length = rtl_paper(length_inches);
    s.plot_length = std::trunc(length_inches * 1016);
    return s;
}

// A job of the requested size in inches (x along a scan, y over the scans).
inline RtlSheet rtl_sized_sheet(double x, double y)
{
    RtlSheet s = rtl_sheet(std::floor(x * 720) / 720, std::floor(y * 720) / 720);
    s.width = std::trunc(x * 720);
    s.length = std::trunc(y * 720);
    return s;
}

// A job whose size follows from the image at r dots per inch.
inline RtlSheet rtl_image_sheet(uint32_t pixels, uint32_t scans, int r)
{
    return rtl_sheet(double(pixels) / r, double(scans) / r);
}

// Whether every size is a number the header's 32-bit fields hold exactly.
inline bool rtl_sheet_holds(const RtlSheet& s)
{
    for (const double v : {s.paper_width, s.paper_length, s.plot_length, s.width, s.length})
        if (!(v >= 0 && v <= INT32_MAX)) return false;
    return true;
}

}  // namespace raster
