#pragma once
// The options record of one conversion.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drivers.h"
#include "plotter_config.h"

namespace raster {

struct ShearState;     // shared by the three shear passes
struct RotationState;  // handed from a rotation output to the next pass's rotation input
struct QuantLookup;    // colour lookup table of the median-cut quantizers

struct RgbConvolution {
    int16_t kind = 0;  // 0 = sharpening
    int16_t width = 3;
    int16_t height = 3;
    int16_t reserved = 0;
    double value = 0;  // the sharpen value
};

enum Quantizer : int32_t { kNoQuant = 0, kQuantFast = 1, kQuantMac = 2, kQuantSlowMedian = 3, kQuantFastMedian = 4, kQuantGrey = 5 };

struct RgbOptions {
    int16_t information = 0;
    std::optional<std::string> parameter_file;
    std::optional<std::string> input_file;
    std::optional<std::string> plotter_name;
    std::unique_ptr<PlotterConfig> plotter;
    std::optional<std::string> input_format;
    RgbInputInit input_init = nullptr;
    std::optional<std::string> output_format;
    RgbOutputInit output_init = nullptr;
    int16_t plotter_output = 0;
    int32_t scan_length = 0;
    int16_t montage_output = 0;
    int32_t expand_type = 0;
    int16_t mono = 0;
    int16_t true_black = 0;
    std::array<int32_t, 4> planes{};  // black, cyan, magenta, yellow
    int16_t gamma_flag = 0;
    double gamma = 0;
    int16_t colour_adjust = 0;
    double saturation = 0;
    std::array<double, 3> rgb_scale{};
    double brightness = 0;
    double contrast = 0;
    int16_t mirror = 0;
    int32_t copies = 0;
    int32_t total_angle = 0;
    int32_t ortho_angle = 0;
    int32_t residual_angle = 0;
    int32_t buffer_max = 0;  // kilobytes
    int16_t use_orientation = 0;
    int16_t scale_mode = 0;  // 1 interpolated
    double x_scale = 0;      // along the count of scans
    double y_scale = 0;      // along a scan
    int16_t scale_by_rtl = 0;  // the factors are "rtl_scale"'s, not "scale_factor"'s
    double inter_x_scale = 0;
    double inter_y_scale = 0;
    double size_x = 0;
    double size_y = 0;
    int16_t size_flag = 0;
    int16_t use_resolution = 0;
    int16_t keep = 0;
    int16_t create_xsp = 0;
    std::array<int32_t, 3> rgb_max{};
    std::array<int32_t, 3> rgb_min{};
    int16_t rgb_minmax = 0;
    int16_t max_colour_flag = 0;
    int32_t max_colour = 0;
    std::array<double, 3> channel_scale{};
    std::array<double, 3> channel_offset{};
    int32_t mono_max = 0;
    int32_t mono_min = 0;
    int16_t mono_minmax = 0;
    std::array<int32_t, 3> foreground{};
    std::array<int32_t, 3> background{};
    int16_t fg_bg = 0;
    std::optional<std::string> output_file;
    std::optional<std::string> output_compression;
    std::string request_path;
    std::optional<std::string> label;
    int32_t frame_number = 0;
    int16_t best_fit = 0;
    int16_t pcl_rgb = 0;
    int16_t bilevel_expansion = 0;
    int32_t dither_mode = 0;
    int16_t halftone_output = 0;
    std::vector<RgbConvolution> convolutions;
    std::unique_ptr<std::array<uint8_t, 256>> translucency;  // per palette index: 0 opaque, else per cent
    int32_t pass_total = 0;
    int32_t quantizer = kNoQuant;
    int32_t invert = 0;
    int16_t metric_cgm = 0;
    std::shared_ptr<ShearState> shear;
    std::shared_ptr<RotationState> rotation;
    std::array<std::array<uint8_t, 3>, 256> palette{};
    std::shared_ptr<QuantLookup> colour_lut;
    double rtl_size_x = 0;
    double rtl_size_y = 0;
    int32_t rtl_size_flag = 0;
    int32_t rtl_dpi = 0;
    int32_t print_mode = 0;
    uint8_t rtl_to_stdout = 0;
    uint8_t rtl_plotter_model = 0;
    std::array<int32_t, 2> tiles{};
    std::optional<std::string> tmpfile;
    // Set by "-s": standard output now leads to /dev/null, so a job written there would be lost.
    bool streams_discarded = false;
};

void init_options(RgbOptions* options);
void rgb_default_options(RgbOptions* options);
int rgb_get_options(const char* path, RgbOptions* options);
void check_options(RgbOptions* options);
// Splits an angle of 0 to 359 into its orthogonal part and the residual done by shearing.
void split_angle(RgbOptions* options, int angle);

RgbInputInit input_function(const char* name);
RgbOutputInit output_function(const char* name);

}  // namespace raster
