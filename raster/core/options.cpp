/*
 * Builds and checks the options record of one conversion. rgb_default_options zeroes the record
 * and sets the defaults that differ from zero, some chosen by the build; rgb_get_options then
 * reads the parameter file and runs check_options. check_options derives the request path,
 * resolves the input and output format names to their init functions through format_table, loads
 * the plotter configuration for plotter outputs, turns RGB minimum and maximum into per-channel
 * scales, and echoes the active settings as info messages. It dereferences output_format, so the
 * defaults or the parameter file must have set it first.
 */
#include "options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "formats.h"
#include "identify.h"
#include "messages.h"
#include "parfile.h"
#include "util.h"

namespace raster {

// Replaces the whole record with a default-constructed one: strings and vectors are emptied, owned
// and shared pointers released, and every number becomes zero.
void init_options(RgbOptions* options)
{
    *options = RgbOptions{};
}

void rgb_default_options(RgbOptions* options)
{
    // Only the fields set below differ from zero afterwards; the build macro chooses the output
    // format and whether RTL output goes to standard output.
    init_options(options);
#ifdef YDN_VIEWER_BUILD
    options->output_format = "yov_raster";
    options->rtl_to_stdout = 0;
#else
    options->output_format = "rtl";
    options->rtl_to_stdout = 1;
#endif
    options->expand_type = 16;
    options->gamma = 2.76;
    options->saturation = 1.0;
    options->rgb_scale = {1.0, 1.0, 1.0};
    options->brightness = 50.0;
    options->contrast = 50.0;
    options->copies = 1;
    options->buffer_max = 16384;
    options->x_scale = 1.0;
    options->y_scale = 1.0;
    options->create_xsp = 1;
    options->rgb_max = {255, 255, 255};
    options->max_colour = 255;
    options->mono_max = 255;
    options->background = {255, 255, 255};
    options->frame_number = 1;
    options->best_fit = 1;
}

int rgb_get_options(const char* path, RgbOptions* options)
{
    // Returns 0 on every path that returns at all: problems found while loading or checking are
    // fatal messages, which exit. The newline ends the block of info messages on standard error.
    rgb_load_options(path, options);
    check_options(options);
    std::fputc('\n', stderr);
    return 0;
}

RgbInputInit input_function(const char* name)
{
    // First row with that name; null when no row matches or the matching row has no input
    // function, which check_options treats as fatal.
    for (const RgbFormat& f : format_table())
        if (std::strcmp(f.name, name) == 0) return f.input;
    return nullptr;
}

RgbOutputInit output_function(const char* name)
{
    for (const RgbFormat& f : format_table())
        if (std::strcmp(f.name, name) == 0) return f.output;
    return nullptr;
}

namespace {

std::string now_text()
{
    const std::time_t now = std::time(nullptr);
    char buffer[64];
    // ctime's 24-character form without its newline.
    std::strftime(buffer, sizeof buffer, "%a %b %e %H:%M:%S %Y", std::localtime(&now));
    return buffer;
}

void make_label(RgbOptions* options)
{
    // No label keyword leaves no label. The value is lowercased in place, so "NO" also removes it
    // and any other text is kept in lower case.
    if (!options->label) return;
    std::string& label = tolower_str(*options->label);
    if (label == "no") {
        options->label.reset();
        return;
    }
    const char* user = std::getenv("LOGNAME");
    // Example: value "yes" becomes "<LOGNAME> <request path> <time>"; value "draft" gets " draft"
    // appended after the time. An unset LOGNAME leaves the label starting with a space.
    std::string text = std::string(user ? user : "") + " " + options->request_path + " " + now_text();
    if (label != "yes") text += " " + label;
    label = text;
}

bool is_plotter_output(const std::string& name)
{
    // Plotter output by name alone; "pcl" is decided in check_options by pcl_rgb.
    return name == "yov_raster" || name == "scanbuffer";
}

}  // namespace

void check_options(RgbOptions* options)
{
    // The base name comes from the output file, else the parameter file, else empty. YDNWRK is
    // joined to it with no separator inserted.
    const std::string& source = options->output_file ? *options->output_file : options->parameter_file.value_or("");
    const char* work = std::getenv("YDNWRK");
    options->request_path = std::string(work ? work : "") + rgb_request_name(source);

    // The run exits here, so input_file is set wherever it is dereferenced below.
    if (!options->input_file) rgb_status(kFatal, 15, "'metafile' keyword not present in parameter file.");

    // With no input format given, imageid guesses it from the file's content; a negative result is
    // fatal. If it names nothing, the first table row with an input function is used.
    if (!options->input_format) {
        const char* name = nullptr;
        if (imageid(options->input_file->c_str(), &name) < 0)
            rgb_status(kFatal, 9, "Data file %s could not be read.", options->input_file->c_str());
        if (!name) {
            for (const RgbFormat& f : format_table())
                if (f.input) {
                    name = f.name;
                    break;
                }
        }
        options->input_format = name;
    }

    options->input_init = input_function(options->input_format->c_str());
    if (!options->input_init)
        rgb_status(kFatal, 71, "Input format '%s' not known or not supported", options->input_format->c_str());
    const std::string& output = *options->output_format;
    options->output_init = output_function(output.c_str());
    if (!options->output_init) rgb_status(kFatal, 72, "Output format '%s' not known or not supported", output.c_str());

    options->plotter_output = is_plotter_output(output) ? 1 : 0;
    // pcl counts as plotter output unless pcl_rgb is set, and true_black is cleared for pcl either
    // way.
    if (output == "pcl") {
        options->plotter_output = options->pcl_rgb ? 0 : 1;
        options->true_black = 0;
    }

    if (options->plotter_output) {
        // A plotter configuration not already loaded is read from "PLOTTER"; the joined text it
        // fills is not used here.
        if (!options->plotter) {
            std::string joined;
            read_config("PLOTTER", &joined, options);
        }
        make_label(options);
        // Only plotter outputs that are not montages keep create_xsp; every other output clears
        // it.
        if (options->montage_output) options->create_xsp = 0;
    } else {
        options->create_xsp = 0;
    }

    if (options->rgb_minmax) {
        bool any = false;
        // Each channel maps its range onto 255: scale 255/(max-min), offset min*scale. Example:
        // min 20, max 220 gives scale 1.275 and offset 25.5. Equal min and max keep scale 1
        // instead of dividing by zero.
        for (int c = 0; c < 3; ++c) {
            const int range = options->rgb_max[c] - options->rgb_min[c];
            options->channel_scale[c] = range != 0 ? 255.0 / range : 1.0;
            options->channel_offset[c] = options->rgb_min[c] * options->channel_scale[c];
            any = any || options->channel_scale[c] != 1.0;
        }
        // Defaults of 0 to 255 give scale 1.0 exactly on all three channels, so the flag is
        // cleared and the min/max messages below are skipped.
        options->rgb_minmax = any ? 1 : 0;
    }

    if (options->gamma_flag) {
        rgb_status(kInfo, 61, "Gamma correction enabled.");
        rgb_status(kInfo, 61, "Gamma value %1.5f", options->gamma);
    }
    if (options->rgb_minmax) {
        rgb_status(kInfo, 62, "Use specified RGB minimum and maximum values.");
        rgb_status(kInfo, 63, "%d %d %d.", options->rgb_max[0], options->rgb_max[1], options->rgb_max[2]);
        rgb_status(kInfo, 64, "%d %d %d.", options->rgb_min[0], options->rgb_min[1], options->rgb_min[2]);
    }
    if (options->mono_minmax) {
        rgb_status(kInfo, 62, "Use specified monochrome minimum and maximum values.");
        rgb_status(kInfo, 65, "%d.", options->mono_max);
        rgb_status(kInfo, 66, "%d.", options->mono_min);
    }
    if (options->max_colour_flag) {
        rgb_status(kInfo, 105, "Use specified maximum color value.");
        rgb_status(kInfo, 106, "%d.", options->max_colour);
    }
    if (options->fg_bg) {
        rgb_status(kInfo, 67, "Use specified RGB foreground and background values.");
        rgb_status(kInfo, 68, "%d %d %d.", options->foreground[0], options->foreground[1], options->foreground[2]);
        rgb_status(kInfo, 69, "%d %d %d.", options->background[0], options->background[1], options->background[2]);
    }
    rgb_status(kInfo, 71, " Input format is %s.", options->input_format->c_str());
    rgb_status(kInfo, 72, "Output format is %s.", output.c_str());
}

}  // namespace raster
