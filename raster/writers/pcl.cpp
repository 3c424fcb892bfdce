// The PCL writer: one uncompressed PCL raster page of at most 17 inches, centred across the
// plotter's paper width less half an inch.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/image.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/output_file.h"
#include "writers/output_name.h"
#include "writers/writers.h"

namespace raster {
namespace {

constexpr double kLongestPage = 17.0;  // inches
constexpr int kDefaultResolution = 300;

// Ledger, Legal, A4 or Letter: the smallest page the plot fits on.
int page_size_code(double length)
{
    if (length > 13.6) return 6;
    if (length > 11.36) return 3;
    if (length > 11.0) return 26;
    return 2;
}

class PclWriter final : public RgbOutputDriver {
public:
    int open(RgbOptions& options, RgbImage& image) override;
    int put_scan(RgbOptions& options, RgbImage& image, const uint8_t* scan) override;
    int end(RgbOptions& options, RgbImage& image) override;

private:
    [[noreturn]] void write_failed() const;
    // A write the stream could not take ends the run: the page would be incomplete.
    void check_stream() const
    {
        if (std::ferror(file_.stream())) write_failed();
    }

    std::string name_;
    OutputFile file_;
};

void PclWriter::write_failed() const
{
    rgb_status(kFatal, 10, "File %s : %s", name_.c_str(), std::strerror(errno));
    __builtin_unreachable();
}

int PclWriter::open(RgbOptions& options, RgbImage& image)
{
    // Without a configuration (PCL RGB loads none) or without its resolution, the page is
    // laid out at the plotter's usual 300 dots per inch and starts at the left edge.
    const PlotterConfig* config = options.plotter.get();
    const int d = config && config->words[kResolution] > 0 ? config->words[kResolution] : kDefaultResolution;
    const double w = config ? config->words[kWidthBytes] : 0;
    const double length = double(image.scans) / d;
    name_ = output_name(options, ".pcl");
    if (length > kLongestPage)
        rgb_status(kFatal, 59, "Plot length %.1f inches exceeds the maximum %d allowed.", length, int(kLongestPage));
    // An image wider than the paper starts at the left edge rather than before it.
    const double start = (std::floor(8 * w - 0.5 * d) - double(image.pixels_per_scan)) / 2;
    const int x = int(std::clamp(start, 0.0, double(INT_MAX)));

    FILE* f = file_.open(name_);
    if (!f) rgb_status(kFatal, 7, "%s : %s", name_.c_str(), std::strerror(errno));
    std::fprintf(f, "\x1b%%-12345X@PJL ENTER LANGUAGE=PCL");
    std::fprintf(f, "\x1b" "E");
    std::fprintf(f, "\x1b&l%dA", page_size_code(length));
    std::fprintf(f, "\x1b&l%dE", 0);
    std::fprintf(f, "\x1b*p%dx%dY", x, 75);
    std::fprintf(f, "\x1b*t%dR", d);
    std::fprintf(f, "\x1b*r%uS", image.pixels_per_scan);
    std::fprintf(f, "\x1b*r%uT", image.scans);
    if (!options.mono) {
        static const uint8_t kRgbConfig[6] = {0, 3, 0, 8, 8, 8};
        if (options.pcl_rgb) {
            std::fprintf(f, "\x1b*v6W");
            std::fwrite(kRgbConfig, 1, sizeof kRgbConfig, f);
        } else {
            std::fprintf(f, "\x1b*r-3U");
        }
    }
    std::fprintf(f, "\x1b*r1A");
    check_stream();
    return 0;
}

// With PCL RGB the scan is one row of RGB triplets; otherwise it is three planes, sent as
// the planes of one row.
int PclWriter::put_scan(RgbOptions& options, RgbImage& image, const uint8_t* scan)
{
    FILE* f = file_.stream();
    if (options.pcl_rgb) {
        std::fprintf(f, "\x1b*b%uW", image.bytes_per_scan);
        std::fwrite(scan, 1, image.bytes_per_scan, f);
    } else {
        const uint32_t n = image.bytes_per_scan / 3;
        for (uint32_t plane = 0; plane < 3; ++plane) {
            std::fprintf(f, "\x1b*b%u%c", n, plane == 2 ? 'W' : 'V');
            std::fwrite(scan + size_t(plane) * n, 1, n, f);
        }
    }
    check_stream();
    return 0;
}

int PclWriter::end(RgbOptions&, RgbImage&)
{
    std::fprintf(file_.stream(), "\x1b*rC\x1b" "E\x1b%%-12345X");
    check_stream();
    // The last bytes reach the file only at the close.
    if (!file_.commit()) write_failed();
    rgb_status(kInfo, 31, "%s", name_.c_str());
    return 0;
}

}  // namespace

std::unique_ptr<RgbOutputDriver> pcl_init_output()
{
    return std::make_unique<PclWriter>();
}

}  // namespace raster
