#pragma once
// Filter templates and the rotation drivers the pass builder chains.
#include "core/pipeline.h"

namespace raster {

// Bilevel run-length coding and colour models.
extern const RgbFilter invert_filter;
extern const RgbFilter mono_encode_filter;
extern const RgbFilter mono_decode_filter;
extern const RgbFilter monotogrey_filter;
extern const RgbFilter monotorgb_filter;
extern const RgbFilter cmyktorgb_filter;
extern const RgbFilter cmyktorgb2_filter;
extern const RgbFilter paltorgb_filter;
extern const RgbFilter paltopix_filter;
extern const RgbFilter greyadda_filter;
// Tone.
extern const RgbFilter transform_rgb_filter;
extern const RgbFilter translucent_filter;
extern const RgbFilter convolute_filter;
extern const RgbFilter gamma_filter;
extern const RgbFilter minmax_filter;
extern const RgbFilter monominmax_filter;
extern const RgbFilter max_color_filter;
// Geometry.
extern const RgbFilter separate_filter;
extern const RgbFilter combine_filter;
extern const RgbFilter mirror_filter;
extern const RgbFilter scale_filter;
extern const RgbFilter inter_scale_filter;
extern const RgbFilter v_scale_filter;
extern const RgbFilter xshear_filter;
extern const RgbFilter yshear_filter;
// Quantizers.
extern const RgbFilter quant_std_filter;
extern const RgbFilter quant_mac_filter;
extern const RgbFilter quant_grey_filter;
extern const RgbFilter quant_slowmedian_filter;
extern const RgbFilter quant_fastmedian_filter;
extern const RgbFilter quant_filter;

// Orthogonal rotation through temporary files: an output driver and the next pass's input.
std::unique_ptr<RgbOutputDriver> flip_init_output();
std::unique_ptr<RgbOutputDriver> flip90_init_output();
std::unique_ptr<RgbOutputDriver> flip270_init_output();
std::unique_ptr<RgbInputDriver> flip_init_input();
// Rotation of run-length bilevel scans.
std::unique_ptr<RgbOutputDriver> rle_init_output();
std::unique_ptr<RgbInputDriver> rle_init_input();

}  // namespace raster
