/*
 * Binds each format name to the reader and writer init functions the build carries, in one fixed
 * table whose order is the same in both builds. The build flag decides which functions are
 * present: the viewer build reads the workstation and PC formats and hmr, and writes tiff,
 * yov_raster and cgm, while the raster build writes rtl. A null entry means this build cannot read
 * or write that format, and pcl has neither function in either build. Aliases such as sgi and
 * sgi_rgb share one reader, and both scanbuffer names share one writer. format_table hands out a
 * read-only view of the table.
 */
#include "formats.h"

#include <iterator>

#include "readers/readers.h"
#include "writers/writers.h"

namespace raster {
namespace {

#ifdef YDN_VIEWER_BUILD
constexpr RgbInputInit kHmrReader = hmr_init_input;
constexpr RgbOutputInit kTiffWriter = tiff_init_output;
constexpr RgbOutputInit kYovrWriter = yovr_init_output;
constexpr RgbOutputInit kCgmWriter = cgm_init_output;
constexpr RgbOutputInit kRtlWriter = nullptr;
#else
constexpr RgbInputInit kHmrReader = nullptr;
constexpr RgbOutputInit kTiffWriter = nullptr;
constexpr RgbOutputInit kYovrWriter = nullptr;
constexpr RgbOutputInit kCgmWriter = nullptr;
constexpr RgbOutputInit kRtlWriter = rtl_init_output;
#endif

// The workstation, PC, web and engineering formats are read by the viewer build alone.
#ifdef YDN_VIEWER_BUILD
constexpr RgbInputInit kScanRgbReader = scan_rgb_init_input;
constexpr RgbInputInit kPixRgbReader = pix_rgb_init_input;
constexpr RgbInputInit kXwdReader = xwd_init_input;
constexpr RgbInputInit kSgiReader = sgi_init_input;
constexpr RgbInputInit kSunReader = sun_init_input;
constexpr RgbInputInit kLandmarkReader = lm_init_input;
constexpr RgbInputInit kGifReader = gif_init_input;
constexpr RgbInputInit kBmpReader = bmp_init_input;
constexpr RgbInputInit kTgaReader = tga_init_input;
constexpr RgbInputInit kPcxReader = pcx_init_input;
constexpr RgbInputInit kIntergraphReader = ig_init_input;
constexpr RgbInputInit kAutotrolReader = autotrol_init_input;
#else
constexpr RgbInputInit kScanRgbReader = nullptr;
constexpr RgbInputInit kPixRgbReader = nullptr;
constexpr RgbInputInit kXwdReader = nullptr;
constexpr RgbInputInit kSgiReader = nullptr;
constexpr RgbInputInit kSunReader = nullptr;
constexpr RgbInputInit kLandmarkReader = nullptr;
constexpr RgbInputInit kGifReader = nullptr;
constexpr RgbInputInit kBmpReader = nullptr;
constexpr RgbInputInit kTgaReader = nullptr;
constexpr RgbInputInit kPcxReader = nullptr;
constexpr RgbInputInit kIntergraphReader = nullptr;
constexpr RgbInputInit kAutotrolReader = nullptr;
#endif

// Names and order are the same in both builds; each build fills in what it carries.
const RgbFormat kFormats[] = {
    {"scan_rgb", kScanRgbReader, nullptr},
    {"pixel_rgb", kPixRgbReader, nullptr},
    {"jpeg", jpeg_init_input, nullptr},
    {"xwd", kXwdReader, nullptr},
    {"sgi_rgb", kSgiReader, nullptr},
    {"sgi", kSgiReader, nullptr},
    {"sun_rgb", kSunReader, nullptr},
    {"sun", kSunReader, nullptr},
    {"landmark_rgb", kLandmarkReader, nullptr},
    {"landmark", kLandmarkReader, nullptr},
    {"intergraph_rgb", kIntergraphReader, nullptr},
    {"intergraph", kIntergraphReader, nullptr},
    {"gif", kGifReader, nullptr},
    {"bmp", kBmpReader, nullptr},
    {"tga", kTgaReader, nullptr},
    {"pcx", kPcxReader, nullptr},
    {"autotrol", kAutotrolReader, nullptr},
    {"cals", cals_init_input, nullptr},
    {"hmr", kHmrReader, nullptr},
    {"generic_rgb", dummy_init_input, nullptr},
    {"tiff", tiff_init_input, kTiffWriter},
    {"yov_raster", nullptr, kYovrWriter},
    {"cgm", nullptr, kCgmWriter},
    {"pcl", nullptr, nullptr},
    {"scanbuffer", nullptr, scanbuf_init_output},
    {"scanbuffer24", nullptr, scanbuf_init_output},
    {"rtl", nullptr, kRtlWriter},
};
// Ties the table to 27 entries, so adding or removing a format must update this count.
static_assert(std::size(kFormats) == 27);

}  // namespace

std::span<const RgbFormat> format_table()
{
    // The span views static storage, so it stays valid for the whole run.
    return kFormats;
}

}  // namespace raster
