/*
 * Runs the raster library's conversion passes from a TIFF file to a CGM file, starting from
 * default options.
 */
#include "viewer_pass.h"

#include "core/options.h"
#include "core/pipeline.h"

namespace cgmtest {

void tiff_to_cgm(const std::string& tiff, const std::string& cgm)
{
    using namespace raster;
    RgbOptions options;
    rgb_default_options(&options);
    options.input_file = tiff;
    options.input_format = "tiff";
    options.input_init = input_function("tiff");
    options.output_format = "cgm";
    options.output_init = output_function("cgm");
    options.output_file = cgm;
    options.gamma = 1.0;  // no tone correction: the cells are the file's colours
    RgbPassList passes;
    // The passes are built only once every option is set, then executed.
    rgb_configure_passes(&passes, &options);
    rgb_execute_passes(&passes);
}

}  // namespace cgmtest
