// The pass builder: which passes and filters one conversion uses, in which order.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "filters/filters.h"
#ifdef YDN_VIEWER_BUILD
#include "filters/halftone/halftone.h"
#endif
#include "keywords.h"
#include "messages.h"
#include "options.h"
#include "parlex.h"
#include "pipeline.h"
#include "plotter_config.h"
#include "writers/writers.h"

namespace raster {
namespace {

// Fills a 512-byte buffer, so a result longer than 511 characters is cut short. The argument b is
// passed even when the pattern has a single %s, and is then unused.
std::string format(const char* pattern, const std::string& a, const std::string& b = {})
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, a.c_str(), b.c_str());
    return buffer;
}

// Whether the image scaled by the factors (x on its scans, y on the pixels of a scan) has counts
// that the image's 32-bit fields hold; an image whose scans are not known yet counts as one scan.
bool scale_holds(const RgbImage& image, double x, double y)
{
    // Zero counts are raised to one, and the floored product must fit in [0, UINT32_MAX]. For
    // example, 100000 scans at 50000 gives 5e9, which fails, and any negative factor fails as
    // well.
    const auto holds = [](uint32_t count, double factor) {
        const double scaled = std::floor(std::max<uint32_t>(count, 1) * factor);
        return scaled >= 0 && scaled <= UINT32_MAX;
    };
    return holds(image.scans, x) && holds(image.pixels_per_scan, y);
}

// Adds the gamma filter to the last pass only when the gamma it settles on differs from 1.0, and
// rewrites options->gamma to that value. For expand type 128 or dither mode 3, the user's gamma is
// an offset on the make's default: a default of 2.0 and a user value of 1.2 give 2.0 - 1.0 + 1.2 =
// 2.2, and no user gamma gives the default itself. Otherwise gamma is taken as given, and a zero
// or negative value adds nothing.
void add_gamma(RgbPass* last, RgbOptions* options)
{
    if (options->expand_type == 128 || options->dither_mode == 3) {
        if (options->gamma_flag && options->gamma == 0.0) {
            std::fprintf(stderr, "%%RASTER-I-GAMMA, No gamma correction applied. \n");
            return;
        }
        // Without a plotter configuration there is no make: the site's universal line
        // (make 0) or the built-in universal default applies.
        const int make = options->plotter ? options->plotter->words[kMake] : 0;
        const int resolution = options->plotter ? options->plotter->words[kResolution] : 0;
        double fallback = 0;
        // A non-zero return means there is no YDNPRG directory or no readable default file. The
        // fallback then goes by resolution: 300 gives 2.0, 600 gives 2.5, and no plotter
        // (resolution 0) gives 2.0.
        if (GetDefaultGammaValue(make, &fallback, resolution) != 0) fallback = resolution <= 390 ? 2.0 : 2.5;
        std::fprintf(stderr, "%%RASTER-I-GAMMA: Default gamma value is: %1.5f\n", fallback);
        if (options->gamma_flag) {
            std::fprintf(stderr, "%%RASTER-I-GAMMA: User input gamma value is: %1.5f.\n", options->gamma);
            options->gamma = fallback - 1.0 + options->gamma;
        } else {
            std::fprintf(stderr, "%%RASTER-I-GAMMA: User input gamma value is : 1.0 (No Gamma correction).\n");
            options->gamma = fallback;
        }
        if (options->gamma != 1.0) add_filter(last, &gamma_filter, false);
        std::fprintf(stderr, "%%RASTER-I-GAMMA: Actual gamma value used ( default+UserInput - 1.0): %1.5f.\n",
                     options->gamma);
        return;
    }
    if (options->gamma == 1.0) return;
    if (options->gamma < 0.0) {
        std::fprintf(stderr, "%%RASTER-I-GAMMA: invalid gamma value: %1.5f.\n", options->gamma);
    } else if (options->gamma == 0.0) {
        std::fprintf(stderr, "%%RASTER-I-GAMMA, No gamma correction applied. \n");
    } else {
        std::fprintf(stderr, "%%RASTER-I-GAMMA: Actual gamma value used: %1.5f.\n", options->gamma);
        add_filter(last, &gamma_filter, false);
    }
}

// The bilevel road: packed or run-length scans stay bilevel through rotation, mirror and scaling.
void configure_bilevel(RgbPassList* list, RgbPass* first, RgbOptions* options, const RgbImage& image)
{
    // The caller sends only unrotated, 90-degree and 270-degree jobs here. At 180 degrees or with
    // a residual angle, bilevel data is expanded to grey or RGB instead, so ortho here always
    // means a quarter turn over two passes.
    const std::string& in = *options->input_format;
    const std::string& out = *options->output_format;
    const bool ortho = options->ortho_angle != 0;
    const bool encode = ortho || options->mirror || options->y_scale != 1.0;
    RgbPass* last = first;
    // A quarter turn needs the whole image. The first pass writes intermediate rotation data, and
    // a second pass reads it back and writes the requested format.
    if (options->ortho_angle == 90 || options->ortho_angle == 270) {
        first->output_init = rle_init_output;
        first->description = format("Convert %s to intermediate rotation data", in);
        last = rgb_add_pass(list, options);
        last->input_init = rle_init_input;
        last->output_init = options->output_init;
        last->description = format("Convert intermediate rotation data to %s", out);
    } else {
        first->output_init = options->output_init;
        first->description = format("Convert %s to %s", in, out);
    }
    // Any geometry change works on encoded scans, which are decoded again in the last pass.
    // Run-length input is decoded there even when nothing else changes.
    if (encode) add_filter(first, &mono_encode_filter, true);
    if (encode || image.scan_layout == kRunLength) add_filter(last, &mono_decode_filter, false);
    // Reductions along scans run in the first pass, before any turn, and enlargements run in the
    // last pass.
    if (options->x_scale < 1.0) add_filter(first, &v_scale_filter, true);
    if (options->x_scale > 1.0 && !ortho) add_filter(last, &v_scale_filter, false);
    if (ortho) {
        if (options->y_scale < 1.0) add_filter(last, &v_scale_filter, true);
        if (options->y_scale > 1.0) add_filter(last, &v_scale_filter, false);
    }
}

// The flag tells whether scans still hold palette indices. Clearing it makes later calls add
// nothing, so the expansion appears at most once per chain.
void add_palette_expansion(RgbPass* pass, bool* palette)
{
    if (!*palette) return;
    add_filter(pass, &paltorgb_filter, false);
    *palette = false;
}

// The viewer build's halftone filter by dither mode (none in the raster build).
const RgbFilter* halftone_filter(const RgbOptions& options)
{
#ifdef YDN_VIEWER_BUILD
    // Modes 1, 2 and 3 pick the poster, fs and fm filters, and every other mode gets
    // dither_filter.
    switch (options.dither_mode) {
    case 1: return &poster_filter;
    case 2: return &fs_filter;
    case 3: return &fm_filter;
    default: return &dither_filter;
    }
#else
    (void)options;
    return nullptr;
#endif
}

// Quantizing comes last, after gamma and the other tone filters, which must never see
// palette indices. Only the scan buffers keep palette scans, unless a halftone filter follows:
// the other writers and the halftone filters take bilevel, grey or RGB, so they get the
// quantized colours back as RGB.
void add_quantizer(RgbPass* last, RgbOptions* options, bool halftone)
{
    // With no quantizer, this returns before any filter is added. Both median cut modes put the
    // same mapping filter here; their palette filter goes to the palette pass through
    // add_palette_filters.
    switch (options->quantizer) {
    case kQuantFast:
        std::fprintf(stderr, "adding Fast quantizer\n");
        add_filter(last, &quant_std_filter, false);
        break;
    case kQuantMac:
        std::fprintf(stderr, "adding Mac quantizer\n");
        add_filter(last, &quant_mac_filter, false);
        break;
    case kQuantSlowMedian:
    case kQuantFastMedian:
        add_filter(last, &quant_filter, false);
        break;
    case kQuantGrey:
        std::fprintf(stderr, "adding Greyscale quantizer\n");
        add_filter(last, &quant_grey_filter, false);
        break;
    default:
        return;
    }
    // For example, scanbuffer output without halftone keeps palette scans. Tiff output, or
    // scanbuffer followed by a halftone filter, gets RGB back.
    if (options->output_init != scanbuf_init_output || halftone) add_filter(last, &paltorgb_filter, false);
}

// The palette pass runs every filter of the chain before the quantizer that changes colours,
// so that the palette comes from the very data the mapping pass quantizes. Geometry only
// moves pixels (and the shears share state between their passes), so it is left out.
void add_palette_filters(RgbPassList* list, RgbPass* preliminary, const RgbFilter* median)
{
    // The palette pass is first in the list and has no filters yet. The walk therefore starts in
    // the mapping chain and follows it across every later pass until it reaches the quantizer.
    static const RgbFilter* const geometry[] = {&mirror_filter, &scale_filter, &inter_scale_filter, &v_scale_filter,
                                                &xshear_filter};
    for (const auto& pass : list->passes)
        for (const auto& f : pass->filters) {
            if (f->filter == &quant_filter) {
                // The median filter takes the mapping quantizer's place, so filters after the
                // quantizer never reach the palette pass.
                add_filter(preliminary, median, false);
                return;
            }
            // Each copied filter keeps the argument its original was given, such as a convolution.
            if (std::find(std::begin(geometry), std::end(geometry), f->filter) == std::end(geometry))
                add_filter(preliminary, f->filter, false, f->images.arg);
        }
}

}  // namespace

// Splits an angle into a quarter turn and a residual whose sum equals the angle modulo 360. For
// example, 135 gives 90 and 45; 200 gives 270 and 290 (560 is 200 modulo 360); and 45 or 300 give
// 0 and the angle itself.
void split_angle(RgbOptions* options, int a)
{
    if (a == 0 || a == 90 || a == 180 || a == 270) {
        options->ortho_angle = a;
        options->residual_angle = 0;
    } else if (a >= 91 && a <= 179) {
        options->ortho_angle = 90;
        options->residual_angle = a - 90;
    } else if (a >= 180 && a <= 269) {
        options->ortho_angle = 270;
        options->residual_angle = a + 90;
    } else {
        options->ortho_angle = 0;
        options->residual_angle = a;
    }
}

// Settles the options against the opened image before any pass is built: angles, pass count,
// colour keywords, plane mask, scale factors and format flags. Keywords that do not fit the image
// are cleared with a warning. Scales are checked so that the scaled counts fit the image's 32-bit
// fields.
void configure_options(RgbOptions* options, const RgbImage& image)
{
    // With mirror set, the given split is kept and only the total is recorded.
    const int a = (options->ortho_angle + options->residual_angle) % 360;
    if (!options->mirror) split_angle(options, a);
    options->total_angle = a;

    const bool has_ortho = options->ortho_angle != 0, has_residual = options->residual_angle != 0;
    // The pass count is one, plus one for a quarter turn, plus two more for the shears, plus one
    // for a median cut palette pass. For example, 90 plus 45 degrees with a median cut gives 5.
    options->pass_total = has_residual ? (has_ortho ? 4 : 3) : (has_ortho ? 2 : 1);
    if (options->quantizer == kQuantSlowMedian || options->quantizer == kQuantFastMedian) ++options->pass_total;

    const int model = image.colour_model;
    if (options->colour_adjust && model != kGrey && model != kPalette && model != kRgb) {
        options->colour_adjust = 0;
        rgb_status(kWarning, 85, "%s are only valid for %s data.", "Brightness, contrast, saturation, rgbscale",
                   "rgb and greyscale");
    }
    // Monochrome colour input becomes grey through zero saturation, which the plotter planes below
    // count as mono.
    bool grey_by_saturation = false;
    if (options->mono && (model == kPalette || model == kRgb)) {
        options->saturation = 0.0;
        options->colour_adjust = 1;
        grey_by_saturation = true;
    }
    if (options->fg_bg && model != kBilevel) {
        options->fg_bg = 0;
        rgb_status(kWarning, 67, "Mono to RGB conversion only defined for monochrome data.");
    }
    if (options->fg_bg && options->mono) {
        options->fg_bg = 0;
        rgb_status(kWarning, 67, "Mono to RGB conversion override by monochrome keyword.");
    }

    // Planes are black first, then three colours. Mono with true black prints {1,0,0,0}, and
    // colour input prints {true_black,1,1,1}. Grey or bilevel input turns mono on but keeps the
    // colour planes unless true black is set.
    if (options->plotter_output) {
        if (options->mono) options->true_black = 1;
        if (options->fg_bg) options->mono = 0;
        else options->mono = (options->mono || grey_by_saturation || model == kBilevel || model == kGrey) ? 1 : 0;
        const int colour = (options->mono && options->true_black) ? 0 : 1;
        options->planes = {options->true_black, colour, colour, colour};
    }

    const PlotterConfig* cfg = options->plotter.get();
    const double scans = double(image.scans), pixels = double(image.pixels_per_scan);
    // Best fit takes the printable width (8 dots per width byte) and length, each less half an
    // inch, over the image size at plotter resolution. For example, 300 dpi and 300 bytes give 7.5
    // inches, and 1500 pixels fill 5 inches, so fx is 1.5. The smaller factor serves both axes to
    // keep the shape, and any requested size is dropped.
    if (*options->output_format == "pcl" && options->best_fit && cfg) {
        const double d = cfg->words[kResolution], w = cfg->words[kWidthBytes], l = cfg->words[kMaxLength];
        const double fx = (8.0 * w / d - 0.5) / (pixels / d);
        const double fy = (l / d - 0.5) / (scans / d);
        options->x_scale = options->y_scale = std::min(fx, fy);
        options->size_flag = 0;
    }

    bool sized = false;
    if (options->size_flag) {
        if (!cfg) rgb_status(kFatal, 70, "No plotter configuration file. %s", "Cannot compute plot size.");
        double x = options->size_x, y = options->size_y;
        // A missing side follows from the other by the image's shape: 2000 pixels over 1000 scans
        // with y of 10 gives x of 5. If both sides are zero, the scales are zero, and the count
        // check further down rejects them.
        if (x == 0.0) x = y * scans / pixels;
        if (y == 0.0) y = x * pixels / scans;
        const double d = cfg->words[kResolution];
        // Each scale is inches times dots per inch over the count. For example, 5 inches at 300
        // dpi across 1000 scans gives 1.5.
        const double x_scale = d * x / scans, y_scale = d * y / pixels;
        if (scale_holds(image, x_scale, y_scale)) {
            options->size_x = x;
            options->size_y = y;
            options->x_scale = x_scale;
            options->y_scale = y_scale;
            options->use_resolution = 0;
            sized = true;
        } else {
            keyword_error("size", kTooLargeSize);
        }
    }
    // Factors that overflow, whether from size or given directly, fall back to 1.0. A rejected
    // size leaves the earlier factors to this check.
    if (!sized && !scale_holds(image, options->x_scale, options->y_scale)) {
        if (options->scale_by_rtl)
            std::fputs("%YDN-W-KEYWORD, rtl_scale: invalid keyword value. Keyword ignored.\n", stderr);
        else
            keyword_error("scale_factor", "Too large scale factor not legal - scaling ignored.");
        options->x_scale = options->y_scale = 1.0;
    }

    // Size wins over resolution, since an applied size clears this flag. Scales grow by plotter
    // resolution over image resolution, so 600 over 300 doubles them. An unknown image resolution
    // or an overflow keeps the factors as they were.
    if (options->use_resolution) {
        if (!cfg) {
            rgb_status(kWarning, 70, "No plotter configuration file. %s", "Cannot compute resolution factor.");
        } else {
            const float d = float(cfg->words[kResolution]);
            const bool known = image.x_resolution > 0 && image.y_resolution > 0;
            const double x = known ? options->x_scale * (d / image.x_resolution) : 0;
            const double y = known ? options->y_scale * (d / image.y_resolution) : 0;
            if (known && scale_holds(image, x, y)) {
                options->x_scale = x;
                options->y_scale = y;
            } else {
                rgb_status(kWarning, 60, "Insufficient resolution data. %s", "Ignoring 'use_resolution'.");
            }
        }
    }
    // A scan of no pixels, or an image of no scans, is no job to print.
    const double scaled_scans = std::floor(scans * options->x_scale), scaled_pixels = std::floor(pixels * options->y_scale);
    // For example, 3 scans at 0.2 floor to 0 scans and stop the job. Images that are already empty
    // pass this check.
    if ((scans > 0 && scaled_scans < 1) || (pixels > 0 && scaled_pixels < 1))
        rgb_status(kFatal, 25, "Scaled at %g x %g, an image of %u scans of %u pixels has %.0f scans of %.0f pixels.",
                   options->x_scale, options->y_scale, image.scans, image.pixels_per_scan, scaled_scans,
                   scaled_pixels);

    if (options->rgb_minmax && (options->mono || model != kRgb)) {
        options->rgb_minmax = 0;
        rgb_status(kWarning, 62, "Minmax calibration only defined for RGB data.");
    }
    if (options->mono_minmax && (model != kBilevel || options->fg_bg)) {
        options->mono_minmax = 0;
        rgb_status(kWarning, 62, "Mono minmax calibration only defined for monochrome data.");
    }
    const std::string& out = *options->output_format;
    // Only these two writers take the halftone filter's planes.
    options->halftone_output = (out == "yov_raster" || out == "scanbuffer") ? 1 : 0;
    if (options->x_scale != 1.0 || options->y_scale != 1.0)
        rgb_status(kInfo, 79, "Image will be scaled at %1.5g x %1.5g", options->x_scale, options->y_scale);
    // Only grey and palette data keep translucency.
    if (options->translucency && model != kGrey && model != kPalette) {
        options->translucency.reset();
        rgb_status(kWarning, 100, "Translucency information lost with 24-bit data");
    }
}

// Turns the residual angle into three shears. The pass built so far gets the first shear, and two
// new passes each take over the output driver of the pass before them, which then writes through a
// quarter-turn driver instead.
void add_shear_passes(RgbPassList* list, RgbPass** last, RgbOptions* options)
{
    // Each shear runs along scans: the image turns by 90 degrees before the second shear and
    // by 270 before the third, through the rotation drivers between the passes.
    RgbPass* previous = *last;
    add_filter(previous, &xshear_filter, false);
    const std::pair<const char*, RgbOutputInit> turns[] = {{"Additional rotation pass 1", flip90_init_output},
                                                           {"Additional rotation pass 2", flip270_init_output}};
    for (const auto& [description, turn] : turns) {
        RgbPass* pass = rgb_add_pass(list, options);
        pass->input_init = flip_init_input;
        // After both rounds, the earlier pass writes a 90-degree turn, the middle pass a
        // 270-degree turn, and the new last pass the final output; *last then points at that pass
        // for the filters that follow.
        pass->output_init = previous->output_init;
        pass->description = description;
        previous->output_init = turn;
        add_filter(pass, &xshear_filter, false);
        previous = pass;
    }
    *last = previous;
}

void rgb_configure_passes(RgbPassList* list, RgbOptions* options)
{
    rgb_init_passes(list);
    RgbPass* first = rgb_add_pass(list, options);
    first->input_init = options->input_init;
    // Opening the input fills the image header. configure_options and the choices below read a
    // copy taken right after opening.
    first->input = first->input_init();
    if (first->input->open(*options, *first->images.in) != 0) rgb_status(kFatal, 18, nullptr);
    const RgbImage image = *first->images.in;
    configure_options(options, image);

    if (options->invert) add_filter(first, &invert_filter, true);

    bool expanded = false;
    if (image.colour_model == kBilevel) {
        // Bilevel data that must turn by anything other than a quarter turn, or that needs mono
        // minmax or foreground and background colours, is expanded to grey (or RGB for fg_bg), and
        // its run-length scans are decoded. Everything else stays bilevel.
        if (options->residual_angle != 0 || options->ortho_angle == 180 || options->mono_minmax || options->fg_bg) {
            add_filter(first, options->fg_bg ? &monotorgb_filter : &monotogrey_filter, true);
            if (image.scan_layout == kRunLength) {
                add_filter(first, &mono_decode_filter, true);
                options->bilevel_expansion = 1;
            }
            expanded = true;
        } else {
            configure_bilevel(list, first, options, image);
            // No quantizer pass is added to an image that stays bilevel.
            options->pass_total = int(list->passes.size());
            return;
        }
    }
    if (image.colour_model == kCmyk) add_filter(first, &cmyktorgb_filter, true);
    const int model = image.colour_model;
    // Only grey, palette, RGB, CMYK and expanded bilevel data go on to the colour chain.
    if (!expanded && model != kGrey && model != kPalette && model != kRgb && model != kCmyk) return;

    bool palette = model == kPalette;
    // Expanded bilevel data is grey unless fg_bg made it RGB.
    bool grey = model == kGrey || (expanded && !options->fg_bg);
    const std::string& in = *options->input_format;
    const std::string& out = *options->output_format;

    RgbPass* preliminary = nullptr;
    if (options->quantizer == kQuantSlowMedian || options->quantizer == kQuantFastMedian) {
        const bool slow = options->quantizer == kQuantSlowMedian;
        std::fprintf(stderr, slow ? "adding Slow Median Cut quantizer\n" : "adding Fast Median Cut quantizer\n");
        // The palette pass runs first and takes over the open input; the mapping pass reads the
        // file again. The palette pass gets its filters once the mapping chain is complete.
        preliminary = rgb_add_pass(list, options);
        // Moves the new palette pass from the end to the front, so [mapping, palette] becomes
        // [palette, mapping]. The list holds pass pointers, so first and preliminary stay valid.
        std::rotate(list->passes.begin(), list->passes.end() - 1, list->passes.end());
        preliminary->input_init = first->input_init;
        preliminary->input = std::move(first->input);
        *preliminary->images.in = *first->images.in;
        preliminary->output_init = null_init_output;
        preliminary->description = "Preliminary pass to create 8-bit palette";
    }

    const bool ortho = options->ortho_angle != 0, residual = options->residual_angle != 0;
    RgbPass* last = first;
    // A quarter turn splits into two passes through rotation data. With a residual angle, the
    // second of these passes is where the first shear goes.
    if (ortho) {
        first->output_init = flip_init_output;
        first->description = format(residual ? "Read %s, perform initial orthogonal rotation"
                                             : "Convert %s to intermediate rotation data", in);
        last = rgb_add_pass(list, options);
        last->input_init = flip_init_input;
        last->output_init = options->output_init;
        last->description = residual ? std::string("Perform first shear pass")
                                     : format("Convert intermediate rotation data to %s", out);
    } else {
        first->output_init = options->output_init;
        first->description = residual ? format("Read %s and perform first shear pass", in)
                                      : format("Convert %s to %s", in, out);
    }

    // For example, 3.0 and 0.5 give a product of 1.5 and count as enlarging, even though one axis
    // shrinks.
    const double product = options->x_scale * options->y_scale;
    const bool enlarging = product > 1.0;
    // A pair such as 2.0 and 0.5 keeps the area but not the shape: it still needs scaling.
    const bool reducing = (product > 0.0 && product < 1.0) ||
                          (product == 1.0 && (options->x_scale != 1.0 || options->y_scale != 1.0));

    // Zero saturation makes the data grey at the start of the chain, so later translucency takes
    // the grey path and palette scans are expanded at once.
    if (options->colour_adjust && options->saturation == 0.0) {
        add_filter(first, &transform_rgb_filter, true);
        grey = true;
        if (palette) {
            add_filter(first, &paltorgb_filter, true);
            palette = false;
        }
    }

    // Enlarging runs in the last pass, so the larger image is not carried through the turn. After
    // a quarter turn, scans and pixels trade places, so the factors swap: 2 and 3 at 90 degrees
    // become 3 and 2.
    if (enlarging) {
        if (ortho) std::swap(options->x_scale, options->y_scale);
        if (options->mirror && !ortho) add_filter(last, &mirror_filter, false);
        const bool square = std::fabs(options->x_scale - options->y_scale) < 0.0001;
        // A uniform scale commutes with rotation and can follow the shears. An uneven scale must
        // come before them, or its axes would no longer match the image's.
        if (residual && square) {
            add_palette_expansion(first, &palette);
            add_shear_passes(list, &last, options);
        }
        // Scale mode 1 moves every factor of at least 1.0 to the interpolating filter and leaves
        // shrinking factors to scale_filter. For example, 3.0 and 0.8 give inter factors 3.0 and
        // 1.0 and plain factors 1.0 and 0.8, so both filters run.
        if (options->scale_mode == 1) {
            for (auto [factor, inter] : {std::pair{&options->x_scale, &options->inter_x_scale},
                                         std::pair{&options->y_scale, &options->inter_y_scale}}) {
                if (*factor >= 1.0) {
                    *inter = *factor;
                    *factor = 1.0;
                } else {
                    *inter = 1.0;
                }
            }
            add_palette_expansion(first, &palette);
            add_filter(last, &inter_scale_filter, false);
            if (options->x_scale != 1.0 || options->y_scale != 1.0) add_filter(last, &scale_filter, false);
        } else {
            add_filter(last, &scale_filter, false);
        }
        if (residual && !square) {
            add_palette_expansion(first, &palette);
            add_shear_passes(list, &last, options);
        }
    } else {
        // Reductions run in the first pass, so every later pass handles fewer pixels.
        if (reducing) add_filter(first, &scale_filter, false);
        if (options->mirror && !ortho) add_filter(first, &mirror_filter, false);
        if (residual) {
            add_palette_expansion(first, &palette);
            add_shear_passes(list, &last, options);
        }
    }

    // Palette scans that are not yet expanded are expanded in the last pass, ahead of the tone
    // filters.
    if (palette) add_palette_expansion(last, &palette);
    else if (options->translucency && grey) add_filter(first, &greyadda_filter, true);
    if (options->translucency) add_filter(last, &translucent_filter, false);
    // Each convolution filter keeps the address of its entry in options->convolutions as its
    // argument, which is read back through images.arg when copied. That vector must therefore not
    // change while the passes exist.
    for (const RgbConvolution& c : options->convolutions) add_filter(last, &convolute_filter, false, &c);
    if (options->colour_adjust && options->saturation != 0.0) add_filter(last, &transform_rgb_filter, false);
    add_gamma(last, options);
    if (options->rgb_minmax) add_filter(last, &minmax_filter, false);
    if (options->mono_minmax) add_filter(last, &monominmax_filter, false);
    if (options->max_colour_flag) add_filter(last, &max_color_filter, false);
    // Plotter output: the halftone filter makes ink planes of what the chain made.
    const RgbFilter* halftone =
        options->plotter_output && (options->halftone_output || options->mono_minmax) ? halftone_filter(*options) : nullptr;
    add_quantizer(last, options, halftone != nullptr);
    if (halftone) add_filter(last, halftone, false);
    // The palette pass copies the chain only now, once the quantizer it stops at is in place.
    if (preliminary)
        add_palette_filters(list, preliminary,
                            options->quantizer == kQuantSlowMedian ? &quant_slowmedian_filter : &quant_fastmedian_filter);
    // RGB going to pcl combines planes when pcl_rgb is set, and otherwise uses the viewer build's
    // halftone filter for the dither mode. The raster build adds neither.
    if (model == kRgb && out == "pcl") {
        if (options->pcl_rgb) add_filter(last, &combine_filter, false);
        else if (const RgbFilter* ink = halftone_filter(*options)) add_filter(last, ink, false);
    }
}

// Folds an orientation code o (0 to 3) and a flag f into ortho_angle and mirror, taking the
// current quarter turn into account. Each existing turn maps o through its table, and 90 and 270
// also toggle f. The switch then picks 0 or 180 when f is set and 270 or 90 when it is not,
// keeping or toggling mirror. For example, ortho 90 with o 0 and f 1 gives o 2 and f 0, so ortho
// stays 90 and mirror is unchanged. A code outside 0 to 3 leaves both fields as they were.
void configure_orientation_options(RgbOptions* options, int o, int f)
{
    static const int k180[4] = {3, 2, 1, 0}, k270[4] = {1, 3, 0, 2}, k90[4] = {2, 0, 3, 1};
    const bool known = o >= 0 && o <= 3;
    if (options->ortho_angle == 180) {
        if (known) o = k180[o];
    } else if (options->ortho_angle == 270) {
        if (known) o = k270[o];
        f = !f;
    } else if (options->ortho_angle == 90) {
        if (known) o = k90[o];
        f = !f;
    }
    const int16_t mirror = options->mirror, flipped = mirror ? 0 : 1;
    switch (o) {
    case 0: options->ortho_angle = f ? 0 : 270; options->mirror = f ? mirror : flipped; break;
    case 1: options->ortho_angle = f ? 0 : 270; options->mirror = f ? flipped : mirror; break;
    case 2: options->ortho_angle = f ? 180 : 90; options->mirror = f ? flipped : mirror; break;
    case 3: options->ortho_angle = f ? 180 : 90; options->mirror = f ? mirror : flipped; break;
    default: break;
    }
}

}  // namespace raster
