// Fuzz target of a whole conversion under a fuzzed request: a small bundled TIFF, bilevel when
// the input's first byte is even and RGB when it is odd, goes through the passes the rest of
// the input (the request parameter file) configures, to an RTL job in the scratch directory.
// The image and the output are fixed, so that every keyword's value reaches the filters and
// the RTL writer.
#include <cstdint>
#include <string>

#include "core/options.h"
#include "core/parfile.h"
#include "core/pipeline.h"
#include "support/engine_exit.h"
#include "support/scratch.h"

namespace {

// Scaling multiplies the time and memory of a pass: the small image is enlarged at most this much
// in either direction, so that an input's time goes to the paths, not to the pixels.
constexpr double kMaxFactor = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::string path = fuzz::write_input("request.par", data + 1, size - 1);
    const char* image = data[0] % 2 ? "rgb-separate-tiles.tif" : "bw-black-tiles.tif";
    fuzz::run_to_exit([&] {
        raster::RgbOptions options;
        raster::rgb_default_options(&options);
        options.parameter_file = path;
        raster::rgb_load_options(path.c_str(), &options);
        options.input_file = std::string(FUZZ_IMAGE_DIR) + image;
        options.input_format = "tiff";
        options.output_format = "rtl";
        options.output_file = fuzz::scratch_dir() + "job.rtl";
        options.rtl_to_stdout = 0;
        raster::check_options(&options);
        if (!(options.x_scale <= kMaxFactor && options.y_scale <= kMaxFactor)) return;
        raster::RgbPassList passes;
        raster::rgb_configure_passes(&passes, &options);
        raster::rgb_execute_passes(&passes);
    });
    return 0;
}
