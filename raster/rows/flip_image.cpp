// The row reader's turn: one pass, built by hand, from the file to a rotation output, whose
// matching rotation input then reads the turned image.
#ifdef YDN_VIEWER_BUILD
#include <cstdio>

#include "core/options.h"
#include "filters/filters.h"
#include "rows/row_reader.h"

namespace raster {

int flip_image(RgbOptions* options, char* message)
{
    const char* path = options->input_file ? options->input_file->c_str() : "";
    RgbPassList passes;
    RgbPass* pass = rgb_add_pass(&passes, options);
    pass->input_init = options->input_init;
    pass->input = pass->input_init();
    RgbImage& image = *pass->images.in;
    if (!pass->input || pass->input->open(*options, image) != 0) {
        std::snprintf(message, kReaderMessageSize, "Error reading data file %s\n", path);
        return 1;
    }
    // Refused before the work of turning it, as it would be after.
    if (!rows_supported(image)) {
        pass->input->end(*options, image);
        std::snprintf(message, kReaderMessageSize, "Could not initialize input format %s",
                      options->input_format.value_or("").c_str());
        return 1;
    }
    const bool bilevel = image.colour_model == kBilevel;
    if (bilevel) {
        // Bilevel images turn as runs; the reader's run decoding completes the turn.
        add_filter(pass, &mono_encode_filter, true);
        pass->output_init = rle_init_output;
    } else {
        // The flip drivers move whole planes: interleaved inks become RGB planes first.
        if (image.colour_model == kCmyk) add_filter(pass, &cmyktorgb_filter, true);
        pass->output_init = flip_init_output;
    }
    uint32_t scans = 0, pixels = 0;
    rgb_execute_pass(pass, &scans, &pixels);
    options->input_init = bilevel ? rle_init_input : flip_init_input;
    return 0;
}

}  // namespace raster
#endif
