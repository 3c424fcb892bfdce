// The benchmark's driver (bench/cgm-scan.sh): makes metafiles of many small polylines with the
// tests' byte builder, and times a scan, a full redraw and a quarter-window redraw of a metafile
// with a counting callback table or the reference raster renderer.
//   cgm_scan_driver lines FILE N one|distinct    N POLYLINEs of 10 points, one line colour or one
//                                               direct colour each
//   cgm_scan_driver run FILE count|raster        prints: scan, full and quarter CPU seconds,
//                                               primitives, quarter decoded, quarter meeting,
//                                               peak resident KB
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "cgm/display/clipping.h"
#include "cgm_builder.h"
#include "raster.h"
#include "timed_scan.h"

namespace {

using cgm_test::Bytes;
using cgm_test::CgmBuilder;
using cgm_test::Ints;

int Lines(const char* path, long n, bool distinct)
{
    CgmBuilder b;
    b.beginMetafile().add(1, 3, Ints({0}, 16)).beginPicture().add(2, 6, Ints({0, 0, 30000, 30000}, 16));
    if (distinct) b.add(2, 2, Ints({1}, 16));
    b.beginBody();
    for (long i = 0; i < n; ++i) {
        if (distinct) b.add(5, 4, Ints({i & 255, i >> 8 & 255, i >> 16 & 255}, 8));
        std::vector<long long> points;
        const long x = i % 290 * 100, y = i / 290 % 290 * 100;
        for (int k = 0; k < 10; ++k) points.insert(points.end(), {x + 10 * k, y + (k % 2) * 50});
        b.add(4, 1, Ints(points, 16));
    }
    const Bytes bytes = b.endPicture().endMetafile().bytes();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return 0;
}

long calls = 0;

template <class R>
int Count(R*, cgm::DATA*, cgm::CGM*, int, void*)
{
    ++calls;
    return 0;
}
int CountText(cgm::TEXT_ATTRIBUTES*, cgm::DATA*, cgm::CGM*, cgm::render_struct*, void*)
{
    ++calls;
    return 0;
}

cgm::render_struct Counting()
{
    cgm::render_struct r{};
    r.polyline = r.disjointPolyline = r.arc3Point = r.arcCentre = r.ellipticalArc = r.fastText = Count<cgm::LINE_ATTRIBUTES>;
    r.polymarker = Count<cgm::MARKER_ATTRIBUTES>;
    r.polygon = r.polygonSet = r.rectangle = r.circle = r.arc3PointClose = r.arcCentreClose = r.ellipse =
        r.ellipticalArcClose = Count<cgm::SHAPE_ATTRIBUTES>;
    r.cellRow = Count<cgm::X_CELL_ATTRIBUTES>;
    r.text = CountText;
    return r;
}

int Run(const char* path, bool raster)
{
    cgm_test::TimedScan run(2000, 2000, Counting(), raster);
    const double scan = run.scan(path);
    if (scan < 0) return 1;
    const float* extent = run.extent;
    const double full = run.redraw(path, extent);
    const float quarter[4] = {extent[0], extent[1], extent[0] + (extent[2] - extent[0]) / 2, extent[1] + (extent[3] - extent[1]) / 2};
    long meeting = 0;
    for (int i = 0; i < run.count; ++i) meeting += cgm::CheckIntersect(quarter, run.gpes[i].box, nullptr);
    calls = 0;
    const double part = run.redraw(path, quarter);
    if (full < 0 || part < 0) return 1;
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.4f %.4f %.4f %d %ld %ld %ld\n", scan, full, part, run.count, raster ? meeting : calls, meeting, usage.ru_maxrss);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "lines") == 0)
        return Lines(argv[2], std::atol(argv[3]), std::strcmp(argv[4], "distinct") == 0);
    if (argc == 4 && std::strcmp(argv[1], "run") == 0) return Run(argv[2], std::strcmp(argv[3], "raster") == 0);
    std::fprintf(stderr, "usage: %s lines FILE N one|distinct | run FILE count|raster\n", argv[0]);
    return 2;
}
