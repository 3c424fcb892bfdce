#include "formats.h"

#include <iterator>

#include "readers/readers.h"
#include "writers/writers.h"

namespace raster {
namespace {

#ifdef YDN_VIEWER_BUILD
constexpr RgbInputInit kHmrReader = hmr_init_input;
constexpr RgbOutputInit kTiffWriter = tiff_init_output;
constexpr RgbOutputInit kCgmWriter = cgm_init_output;
constexpr RgbOutputInit kRtlWriter = nullptr;
#else
constexpr RgbInputInit kHmrReader = nullptr;
constexpr RgbOutputInit kTiffWriter = nullptr;
constexpr RgbOutputInit kCgmWriter = nullptr;
constexpr RgbOutputInit kRtlWriter = rtl_init_output;
#endif

// Intergraph and Autotrol rasters are read by the viewer build only.
#ifdef YDN_VIEWER_BUILD
constexpr RgbInputInit kIntergraphReader = ig_init_input;
constexpr RgbInputInit kAutotrolReader = autotrol_init_input;
#else
constexpr RgbInputInit kIntergraphReader = nullptr;
constexpr RgbInputInit kAutotrolReader = nullptr;
#endif

// Names and order are the same in both builds; each build fills in what it carries.
const RgbFormat kFormats[] = {
    {"scan_rgb", nullptr, nullptr},
    {"pixel_rgb", nullptr, nullptr},
    {"jpeg", jpeg_init_input, nullptr},
    {"xwd", nullptr, nullptr},
    {"sgi_rgb", nullptr, nullptr},
    {"sgi", nullptr, nullptr},
    {"sun_rgb", nullptr, nullptr},
    {"sun", nullptr, nullptr},
    {"landmark_rgb", nullptr, nullptr},
    {"landmark", nullptr, nullptr},
    {"intergraph_rgb", kIntergraphReader, nullptr},
    {"intergraph", kIntergraphReader, nullptr},
    {"gif", nullptr, nullptr},
    {"bmp", nullptr, nullptr},
    {"tga", nullptr, nullptr},
    {"pcx", nullptr, nullptr},
    {"autotrol", kAutotrolReader, nullptr},
    {"cals", cals_init_input, nullptr},
    {"hmr", kHmrReader, nullptr},
    {"generic_rgb", dummy_init_input, nullptr},
    {"tiff", tiff_init_input, kTiffWriter},
    {"yov_raster", nullptr, nullptr},
    {"cgm", nullptr, kCgmWriter},
    {"pcl", nullptr, nullptr},
    {"scanbuffer", nullptr, scanbuf_init_output},
    {"scanbuffer24", nullptr, scanbuf_init_output},
    {"rtl", nullptr, kRtlWriter},
};
static_assert(std::size(kFormats) == 27);

}  // namespace

std::span<const RgbFormat> format_table()
{
    return kFormats;
}

}  // namespace raster
