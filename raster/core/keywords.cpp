// The keywords of the request parameter file and their handlers.
#include "keywords.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "messages.h"
#include "options.h"
#include "parfile.h"
#include "parlex.h"
#include "util.h"
#include "writers/rtl_sheet.h"

namespace raster {
namespace {

using Levels = std::array<int32_t, 3>;

// Status text helpers: "enabled" or "disabled", and "" or " not" placed after "will".
const char* enabled(bool on) { return on ? "enabled" : "disabled"; }
const char* negation(bool on) { return on ? "" : " not"; }

// Values that are compared with fixed lowercase names pass through here, so 'Fast' and 'FAST'
// select the same quantizer.
std::string lower_chars(FILE* file)
{
    std::string value = parse_chars(file);
    return tolower_str(value);
}

// 'y' or 'n' for a yes/no value, 0 when it is neither.
char yes_no(FILE* file)
{
    const std::string value = parse_chars(file);
    // Only the first character counts: 'yes', 'Y' and 'yellow' all give 'y', and an empty value
    // gives 0.
    const char c = value.empty() ? '\0' : char(std::tolower(static_cast<unsigned char>(value[0])));
    return c == 'y' || c == 'n' ? c : '\0';
}

int16_t read_flag(FILE* file, const std::string& keyword)
{
    // A value that is neither yes nor no logs the keyword error and yields 0, the same result as
    // no.
    const char answer = yes_no(file);
    if (!answer) keyword_error(keyword.c_str(), "Invalid value, yes or no expected. Defaulting to no.");
    return answer == 'y' ? 1 : 0;
}

// One colour level: a value outside 0 to 255 is replaced.
int32_t level(const char* name, int32_t value, int32_t replacement)
{
    if (value >= 0 && value <= 255) return value;
    // A value inside 0..255 passes through unchanged; for example, 300 given to rgbmax logs this
    // warning and becomes 255.
    rgb_status(kWarning, 14, "%s value %d out of range : using %d", name, value, replacement);
    return replacement;
}

// Three levels; fewer than three set all to the replacement. True when three were given.
bool read_levels(FILE* file, const char* name, Levels* out, int32_t replacement)
{
    Levels v;
    // With fewer than three values, all three take the replacement. Out-of-range values are
    // replaced one at a time, so '10 300 20' for rgbmax becomes 10, 255, 20 and still counts as
    // three given.
    if (parse_ints(file, v.data(), 3) < 3) {
        rgb_status(kWarning, 14, "%s requires 3 values.", name);
        out->fill(replacement);
        return false;
    }
    for (size_t i = 0; i < 3; ++i) (*out)[i] = level(name, v[i], replacement);
    return true;
}

// True when any component is not from; foreground and background use it to set fg_bg only when a
// colour other than the default was given.
bool any_differs(const Levels& levels, int32_t from)
{
    return levels[0] != from || levels[1] != from || levels[2] != from;
}

// "size" and "rtl_size": two sizes in inches, one of them may be 0. A size that is not a
// number the engine holds, or that the job cannot state (holds), is too large.
bool read_size(FILE* file, double* x, double* y, bool (*holds)(double, double) = nullptr)
{
    double v[2] = {0, 0};
    // When parse_floats reports kNotHeld, the sign and zero checks are skipped and the keyword
    // ends in the too-large error.
    const bool held = parse_floats(file, v, 2) != kNotHeld;
    if (held && (v[0] < 0 || v[1] < 0)) {
        keyword_error("size", "Negative x or y size not legal - size ignored.");
        return false;
    }
    // One size may be zero but not both, so '0 12' is accepted.
    if (held && v[0] == 0 && v[1] == 0) {
        keyword_error("size", "Zero x and y size not legal - size ignored.");
        return false;
    }
    // holds is passed only by rtl_size, which checks whether the sheet these sizes need can be
    // stated.
    if (!held || (holds && !holds(v[0], v[1]))) {
        keyword_error("size", kTooLargeSize);
        return false;
    }
    *x = v[0];
    *y = v[1];
    return true;
}

// A number that the engine cannot hold, for a keyword without a refusal of its own.
void not_an_integer(const std::string& keyword)
{
    keyword_error(keyword.c_str(), "Not a 32-bit integer. Keyword ignored.");
}

// Shared by brightness and contrast: a percentage in which 50 means no change.
void percentage(FILE* file, const std::string& keyword, const char* what, int code, double* value,
                RgbOptions& options)
{
    if (parse_floats(file, value, 1) != 1)
        keyword_error(keyword.c_str(), "Must be a single percentage value. Defaulting to 50%%.");
    else
        rgb_status(kInfo, code, "%s value %1.2g%% will be applied.", what, *value);
    // A value outside 0..100 is reset to 50, so it also leaves colour_adjust untouched.
    if (*value < 0.0 || *value > 100.0) {
        keyword_error(keyword.c_str(), "Must be between 0 and 100. Defaulting to 50%%.");
        *value = 50.0;
    }
    // Only a value other than 50 marks colour adjustment, so 'brightness 50' has the same effect
    // as leaving the keyword out.
    if (*value != 50.0) options.colour_adjust = 1;
}

void metafile(FILE* f, const std::string&, RgbOptions& o)
{
    // The path is stored as given and echoed as message 30.
    o.input_file = parse_chars(f);
    rgb_status(kInfo, 30, "%s", o.input_file->c_str());
}

#ifdef YDN_VIEWER_BUILD
void plotter(FILE* f, const std::string&, RgbOptions& o)
{
    const std::string name = parse_chars(f);
    // The name is a plotter's, not a path: a configuration is read only from the program directory.
    if (name.find('/') != std::string::npos)
        rgb_status(kFatal, 70, "Error reading plotter configuration file %s.", name.c_str());
    std::string joined;
    read_config(name.c_str(), &joined, &o);
}
#endif

// Both formats are stored lowercased, so later lookups by name see 'tiff' when 'TIFF' was given.
void input_format(FILE* f, const std::string&, RgbOptions& o) { o.input_format = lower_chars(f); }
void output_format(FILE* f, const std::string&, RgbOptions& o) { o.output_format = lower_chars(f); }

void scan_length(FILE* f, const std::string& k, RgbOptions& o)
{
    // A scan holds three planes of scan length bytes, and its size is a 32-bit count.
    int32_t v = 0;
    // The product is taken in 64 bits: 1431655765 passes because three times it is exactly
    // 4294967295, while 1431655766 is refused.
    if (parse_ints(f, &v, 1) != 1 || v < 0 || 3 * uint64_t(v) > UINT32_MAX)
        keyword_error(k.c_str(), "Must provide a single scan length", true);
    o.scan_length = v;
    rgb_status(kInfo, 16, "Scan length is %d.", o.scan_length);
}

void montage_output(FILE* f, const std::string& k, RgbOptions& o)
{
    o.montage_output = read_flag(f, k);
    rgb_status(kInfo, 73, "Montage output %s.", enabled(o.montage_output));
}

void expand_type(FILE* f, const std::string& k, RgbOptions& o)
{
    // A missing value, or one not in this list, becomes 16.
    static const int32_t kTypes[] = {128, 50, 20, 16, 9, 8, 5, 4};
    int32_t v;
    if (parse_ints(f, &v, 1) != 1) {
        keyword_error(k.c_str(), "Must provide a single expand factor. Defaulting to 16.");
        v = 16;
    } else if (std::find(std::begin(kTypes), std::end(kTypes), v) == std::end(kTypes)) {
        keyword_error(k.c_str(), "Must be one of 128, 20, 16, 9, 8, 5, 4. Defaulting to 16.");
        v = 16;
    }
    o.expand_type = v;
}

void monochrome(FILE* f, const std::string& k, RgbOptions& o)
{
    o.mono = read_flag(f, k);
    rgb_status(kInfo, 74, "%s output selected.", o.mono ? "Monochrome" : "Colour");
}

void true_black(FILE* f, const std::string& k, RgbOptions& o)
{
    o.true_black = read_flag(f, k);
    // A plotter whose colour class word is 3 forces true black off, whatever the answer was.
    if (o.plotter && o.plotter->words[kColourClass] == 3) o.true_black = 0;
    rgb_status(kInfo, 75, "True black %s.", enabled(o.true_black));
}

void gamma_flag(FILE* f, const std::string& k, RgbOptions& o)
{
    o.gamma_flag = read_flag(f, k);
    if (!o.gamma_flag) rgb_status(kInfo, 61, "Gamma correction disabled.");
}

void gamma_value(FILE* f, const std::string&, RgbOptions& o)
{
    // gamma_flag is set even when the value fails to parse, so correction runs with whatever gamma
    // held before.
    if (parse_floats(f, &o.gamma, 1) != 1) rgb_status(kWarning, 13, "gamma_value. Using default value.");
    o.gamma_flag = 1;
}

void saturation(FILE* f, const std::string&, RgbOptions& o)
{
    // A missing value resets saturation to the neutral 1.0, which then leaves colour_adjust alone.
    if (parse_floats(f, &o.saturation, 1) != 1) {
        rgb_status(kWarning, 13, "saturation. Using default value.");
        o.saturation = 1.0;
    } else {
        rgb_status(kInfo, 83, "Saturation value %1.2g will be applied.", o.saturation);
    }
    if (o.saturation != 1.0) o.colour_adjust = 1;
}

void rgb_scale(FILE* f, const std::string&, RgbOptions& o)
{
    std::array<double, 3> v;
    // Fewer than three values give the neutral scale 1, 1, 1; any component other than 1.0 marks
    // colour adjustment.
    if (parse_floats(f, v.data(), 3) < 3) {
        rgb_status(kWarning, 14, "rgbscale requires 3 values.");
        v = {1.0, 1.0, 1.0};
    } else {
        rgb_status(kInfo, 86, "%1.2g, %1.2g, %1.2g", v[0], v[1], v[2]);
    }
    o.rgb_scale = v;
    if (v[0] != 1.0 || v[1] != 1.0 || v[2] != 1.0) o.colour_adjust = 1;
}

// Both go through percentage, which writes into the named field and may set colour_adjust.
void brightness(FILE* f, const std::string& k, RgbOptions& o) { percentage(f, k, "Brightness", 84, &o.brightness, o); }
void contrast(FILE* f, const std::string& k, RgbOptions& o) { percentage(f, k, "Contrast", 87, &o.contrast, o); }

void mirror_flag(FILE* f, const std::string& k, RgbOptions& o)
{
    o.mirror = read_flag(f, k);
    rgb_status(kInfo, 76, "Scans will%s be mirrored.", negation(o.mirror));
}

void copies(FILE* f, const std::string& k, RgbOptions& o)
{
    if (parse_ints(f, &o.copies, 1) != 1) {
        keyword_error(k.c_str(), "Defaulting to 1.");
        o.copies = 1;
    }
}

void rotate_angle(FILE* f, const std::string& k, RgbOptions& o)
{
    int32_t angle;
    if (parse_ints(f, &angle, 1) != 1) {
        keyword_error(k.c_str(), "Defaulting to 0.");
        angle = 0;
    }
    // The angle is brought into 0..359: -90 % 360 is -90, and adding 360 gives 270, while 450
    // becomes 90.
    angle %= 360;
    if (angle < 0) angle += 360;
    o.total_angle = angle;
    // total_angle keeps the normalised angle, and split_angle then derives the rotation steps from
    // it.
    split_angle(&o, angle);
    rgb_status(kInfo, 77, "Image will be rotated by %d degrees.", angle);
}

void buffer_max(FILE* f, const std::string&, RgbOptions& o)
{
    int32_t v;
    // A missing or negative value keeps buffer_max as it was, and the message then reports that
    // earlier value.
    if (parse_ints(f, &v, 1) != 1 || v < 0) rgb_status(kWarning, 13, "buffer max. Using default value.");
    else o.buffer_max = v;
    rgb_status(kInfo, 89, "Rotation buffer limited to %d K.", o.buffer_max);
}

void scale_factor(FILE* f, const std::string& k, RgbOptions& o)
{
    double v[2] = {0, 0};
    parse_floats(f, v, 2);
    // A negative factor would reach the scalers' unsigned widths.
    if (v[0] > 0 && v[1] > 0) {
        o.x_scale = v[0];
        o.y_scale = v[1];
        // Clearing scale_by_rtl makes these plain scale factors; rtl_scale sets the same fields
        // with the flag on, so whichever keyword is read last decides.
        o.scale_by_rtl = 0;
    } else {
        keyword_error(k.c_str(), "Zero scale factor not legal - scaling ignored.");
    }
}

void plot_size(FILE* f, const std::string&, RgbOptions& o)
{
    // size_flag is set only when read_size accepted both sizes; a refused size leaves size_x and
    // size_y as they were.
    if (read_size(f, &o.size_x, &o.size_y)) o.size_flag = 1;
}

void use_orientation(FILE* f, const std::string& k, RgbOptions& o)
{
    o.use_orientation = read_flag(f, k);
    rgb_status(kInfo, 82, "Raster file header orientation will%s be used.", negation(o.use_orientation));
}

void use_resolution(FILE* f, const std::string& k, RgbOptions& o)
{
    o.use_resolution = read_flag(f, k);
    rgb_status(kInfo, 60, "Raster file header resolution will%s be used.", negation(o.use_resolution));
}

void keep(FILE* f, const std::string& k, RgbOptions& o) { o.keep = read_flag(f, k); }

void create_xsp(FILE* f, const std::string& k, RgbOptions& o)
{
    o.create_xsp = read_flag(f, k);
    if (!o.create_xsp) rgb_status(kInfo, 78, "No XSP file will be created.");
}

void rgbmax(FILE* f, const std::string&, RgbOptions& o)
{
    // rgb_minmax is set only when three values were given, even if some of them were replaced for
    // being out of range.
    if (read_levels(f, "rgbmax", &o.rgb_max, 255)) o.rgb_minmax = 1;
}

void rgbmin(FILE* f, const std::string&, RgbOptions& o)
{
    if (read_levels(f, "rgbmin", &o.rgb_min, 0)) o.rgb_minmax = 1;
}

void mono_level(FILE* f, const std::string& k, const char* fallback_text, int32_t replacement, int32_t* value,
                RgbOptions& o)
{
    int32_t v;
    if (parse_ints(f, &v, 1) != 1) keyword_error(k.c_str(), fallback_text);
    else *value = level(k.c_str(), v, replacement);
    // mono_minmax is set even when no value was read, and the level then keeps its earlier value.
    o.mono_minmax = 1;
}

void monomax(FILE* f, const std::string& k, RgbOptions& o) { mono_level(f, k, "Defaulting to 255.", 255, &o.mono_max, o); }
void monomin(FILE* f, const std::string& k, RgbOptions& o) { mono_level(f, k, "Defaulting to 0.", 0, &o.mono_min, o); }

void foreground_color(FILE* f, const std::string&, RgbOptions& o)
{
    read_levels(f, "foreground", &o.foreground, 0);
    // With fewer than three values the foreground becomes 0, 0, 0, which equals the default, so it
    // does not set fg_bg.
    if (any_differs(o.foreground, 0)) o.fg_bg = 1;
}

void background_color(FILE* f, const std::string&, RgbOptions& o)
{
    read_levels(f, "background", &o.background, 255);
    if (any_differs(o.background, 255)) o.fg_bg = 1;
}

void output_filename(FILE* f, const std::string&, RgbOptions& o)
{
    o.output_file = parse_chars(f);
    rgb_status(kInfo, 31, "%s", o.output_file->c_str());
}

void output_compression(FILE* f, const std::string&, RgbOptions& o) { o.output_compression = parse_chars(f); }

void quantizer(FILE* f, const std::string& k, RgbOptions& o)
{
    static const char* const kNames[] = {"fast", "mac", "slow_median", "fast_median", "greyscale"};
    const std::string value = lower_chars(f);
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (value == kNames[i]) {
            // The quantizer code is the name's position plus one: fast is 1 and greyscale is 5.
            o.quantizer = int32_t(i + 1);
            return;
        }
    }
    const std::string text =
        "quantizer must be [fast,mac,slow_median,fast_median,greyscale],\nquantizer '" + value + "' ignored";
    keyword_error(k.c_str(), text.c_str());
}

void create_metric_cgm(FILE* f, const std::string& k, RgbOptions& o)
{
    o.metric_cgm = read_flag(f, k);
    if (o.metric_cgm) rgb_status(kInfo, 104, "CGM output type set to metric.");
}

// Reads no value: whatever follows on the line is taken as the next keyword.
void invert(FILE*, const std::string&, RgbOptions& o) { o.invert = 1; }

void label(FILE* f, const std::string&, RgbOptions& o) { o.label = parse_chars(f); }
void frame_number(FILE* f, const std::string& k, RgbOptions& o)
{
    // Only the kNotHeld result draws a message; any other count leaves frame_number as parse_ints
    // left it.
    if (parse_ints(f, &o.frame_number, 1) == kNotHeld) not_an_integer(k);
}

// A yes/no value that leaves the flag alone when it is neither.
void valid_flag(FILE* f, const std::string& k, const char* warning, int16_t* flag)
{
    const char answer = yes_no(f);
    if (answer) *flag = answer == 'y';
    else keyword_error(k.c_str(), warning);
}

void pcl_rgb(FILE* f, const std::string& k, RgbOptions& o)
{
    valid_flag(f, k, "Invalid value, yes or no expected. Defaulting to no.", &o.pcl_rgb);
}

void pcl_best_fit(FILE* f, const std::string& k, RgbOptions& o)
{
    valid_flag(f, k, "Invalid value, yes or no expected. Defaulting to yes.", &o.best_fit);
}

void scale_mode(FILE* f, const std::string& k, RgbOptions& o)
{
    const std::string value = lower_chars(f);
    // Only 'interpolated' changes scale_mode; 'default' and unknown words leave it as it was, and
    // the word is echoed as message 91 in every case.
    if (value == "interpolated") o.scale_mode = 1;
    else if (value != "default")
        keyword_error(k.c_str(), "Unknown scale_mode given, expecting either default or interpolated. Using default "
                                 "scaling.");
    rgb_status(kInfo, 91, "%s", value.c_str());
}

void dither_mode(FILE* f, const std::string& k, RgbOptions& o)
{
    const std::string value = lower_chars(f);
    // Two spellings each select mode 2 and mode 3, and an unknown name keeps the current
    // dither_mode.
    if (value == "poster") o.dither_mode = 1;
    else if (value == "fs" || value == "floyd-steinberg") o.dither_mode = 2;
    else if (value == "fm" || value == "screen") o.dither_mode = 3;
    else if (value != "default")
        keyword_error(k.c_str(), "Unknown dither_mode given, expecting either default, floyd-steinberg, poster or "
                                 "screen. Using default dithering.");
    rgb_status(kInfo, 92, "%s", value.c_str());
}

void sharpen(FILE* f, const std::string& k, RgbOptions& o)
{
    double v = 0;
    parse_floats(f, &v, 1);
    if (v > 0.0 && v <= 1.0) {
        // Each accepted sharpen appends another convolution filter, so giving the keyword twice
        // adds two filters; only values in (0, 1] are taken.
        add_conv_filter(&o).value = v;
        rgb_status(kInfo, 88, "%f", v);
    } else {
        keyword_error(k.c_str(), "Sharpen effect value is invalid, expecting a value greater than zero and less than "
                                 "or equal to one.\nIgnoring sharpen.");
    }
}

void rtl_size(FILE* f, const std::string&, RgbOptions& o)
{
    // Wraps the sheet check so that read_size can refuse sizes that the RTL sheet cannot hold.
    const auto holds = [](double x, double y) { return rtl_sheet_holds(rtl_sized_sheet(x, y)); };
    if (read_size(f, &o.rtl_size_x, &o.rtl_size_y, holds)) o.rtl_size_flag = 1;
}

void rtl_scale(FILE* f, const std::string&, RgbOptions& o)
{
    double v[2] = {0, 0};
    parse_floats(f, v, 2);
    // A zero, which is also what a missing value leaves, is refused first, and then any value
    // below 1.0 is refused.
    if (v[0] == 0 || v[1] == 0) {
        std::fputs("%YDN-W-KEYWORD, rtl_scale: invalid keyword value. Keyword ignored.\n", stderr);
    } else if (v[0] < 1.0 || v[1] < 1.0) {
        std::fputs("%YDN-W-KEYWORD, rtl_scale: value less than 1.0. Keyword ignored.\n", stderr);
    } else {
        o.x_scale = v[0];
        o.y_scale = v[1];
        o.scale_by_rtl = 1;
        // Accepting the scale clears rtl_size_flag, so an rtl_size read earlier gives way to it.
        o.rtl_size_flag = 0;
    }
}

void rtl_dpi(FILE* f, const std::string&, RgbOptions& o)
{
    // The resolution divides the image's counts into inches.
    if (parse_ints(f, &o.rtl_dpi, 1) != 1 || o.rtl_dpi <= 0) {
        std::fputs("Error parsing plotter dpi, using default: dpi = 300.\n", stderr);
        // A zero or negative resolution would be the divisor that turns counts into inches, so 300
        // is used instead.
        o.rtl_dpi = 300;
    }
}

void print_mode(FILE* f, const std::string&, RgbOptions& o)
{
    const std::string value = lower_chars(f);
    // Names map to 100, 51 and 0; anything else logs a warning and falls back to 51, the value for
    // normal.
    if (value == "best") o.print_mode = 100;
    else if (value == "normal") o.print_mode = 51;
    else if (value == "fast") o.print_mode = 0;
    else {
        std::fprintf(stderr, "%%RASTER-W-KEYWORD, Invalid print_mode setting: %s, using default.\n", value.c_str());
        o.print_mode = 51;
    }
}

void write_rtl_to_stdout(FILE* f, const std::string& k, RgbOptions& o)
{
    const char answer = yes_no(f);
    if (!answer) keyword_error(k.c_str(), "Invalid value, yes or no expected. Defaulting to yes.");
    // Any answer other than 'n', an invalid one included, sends RTL to stdout.
    o.rtl_to_stdout = answer != 'n';
}

void rtl_plotter_model(FILE* f, const std::string&, RgbOptions& o)
{
    const std::string value = lower_chars(f);
    // Matched by prefix, so any text after the model name is accepted; an unknown model falls back
    // to 1.
    if (value.starts_with("hp_designjet_700")) o.rtl_plotter_model = 0;
    else if (value.starts_with("hp_designjet_cp")) o.rtl_plotter_model = 1;
    else {
        std::fprintf(stderr, "%%RASTER-W-KEYWORD, Invalid rlt_plotter_model setting: %s, using default.\n",
                     value.c_str());
        o.rtl_plotter_model = 1;
    }
}

void max_color(FILE* f, const std::string& k, RgbOptions& o)
{
    int32_t v;
    if (parse_ints(f, &v, 1) != 1) {
        rgb_status(kWarning, 14, "max_color requires 1 value.");
        o.max_colour = 255;
        return;
    }
    // An out-of-range value is replaced by 255 and still sets max_colour_flag, while a missing
    // value sets 255 without the flag.
    o.max_colour = level(k.c_str(), v, 255);
    o.max_colour_flag = 1;
}

void tiles(FILE* f, const std::string&, RgbOptions& o)
{
    std::array<int32_t, 2> v;
    if (parse_ints(f, v.data(), 2) < 2) {
        std::fputs("%RASTER-F-KEYWORD, Invalid values for keyword tiles, two integers expected. Outputing whole "
                   "image.\n",
                   stderr);
        // Fewer than two integers set both to 0, which the message reports as writing out the
        // whole image.
        v = {0, 0};
    }
    o.tiles = v;
}

void temporary_file(FILE* f, const std::string&, RgbOptions& o) { o.tmpfile = parse_chars(f); }

// Handlers are found by keyword name. Several names share one handler, and the accounting keywords
// are read past through skip_keyword_line.
const Keyword kKeywords[] = {
    {"metafile", metafile},
#ifdef YDN_VIEWER_BUILD
    {"plotter", plotter},
#endif
    {"input_format", input_format},
    {"scan_length", scan_length},
    {"output_format", output_format},
    {"montage_output", montage_output},
    {"expand_type", expand_type},
    {"mono_flag", monochrome},
    {"monochrome", monochrome},
    {"true_black", true_black},
    {"gamma_flag", gamma_flag},
    {"gamma_value", gamma_value},
    {"saturation", saturation},
    {"rgb_scale", rgb_scale},
    {"brightness", brightness},
    {"contrast", contrast},
    {"mirror_flag", mirror_flag},
    {"copies", copies},
    {"rotate_angle", rotate_angle},
    {"buffer_max", buffer_max},
    {"scale_factor", scale_factor},
    {"size", plot_size},
    {"use_orientation", use_orientation},
    {"use_resolution", use_resolution},
    {"keep", keep},
    {"create_xsp", create_xsp},
    {"rgbmax", rgbmax},
    {"rgbmin", rgbmin},
    {"monomax", monomax},
    {"monomin", monomin},
    {"foreground_color", foreground_color},
    {"background_color", background_color},
    {"output_filename", output_filename},
    {"output_compression", output_compression},
    {"quantizer", quantizer},
    {"create_metric_cgm", create_metric_cgm},
    {"invert", invert},
    {"label", label},
    {"frame_number", frame_number},
    {"pcl_rgb", pcl_rgb},
    {"pcl_best_fit", pcl_best_fit},
    {"scale_mode", scale_mode},
    {"dither_mode", dither_mode},
    {"sharpen", sharpen},
    {"translucent_indices", translucent_indices_keyword},
    {"transparent_indices", transparent_indices_keyword},
    {"translucentindices", translucent_indices_keyword},
    {"transparentindices", transparent_indices_keyword},
    {"rtl_size", rtl_size},
    {"rtl_scale", rtl_scale},
    {"rtl_dpi", rtl_dpi},
    {"print_mode", print_mode},
    {"write_rtl_to_stdout", write_rtl_to_stdout},
    {"rtl_plotter_model", rtl_plotter_model},
    {"max_color", max_color},
    {"key", skip_keyword_line},
    {"ftype", skip_keyword_line},
    {"account", skip_keyword_line},
    {"dplabel", skip_keyword_line},
    {"delete_datafile", skip_keyword_line},
    {"delete_metafile", skip_keyword_line},
    {"userid", skip_keyword_line},
    {"tiles", tiles},
    {"tmpfile", temporary_file},
};
#ifdef YDN_VIEWER_BUILD
// The count guards the table: the viewer build adds plotter, which gives 64 entries instead of 63.
static_assert(std::size(kKeywords) == 64);
#else
static_assert(std::size(kKeywords) == 63);
#endif

}  // namespace

void skip_keyword_line(FILE* file, const std::string&, RgbOptions&)
{
    // Reads past the value through l_ignore and leaves options untouched.
    l_ignore(file);
}

RgbConvolution& add_conv_filter(RgbOptions* options)
{
    // Appends a default filter and returns it so the caller can fill it, as sharpen does with its
    // value.
    return options->convolutions.emplace_back();
}

std::span<const Keyword> keyword_table()
{
    // A view over the static table, which lives as long as the program.
    return kKeywords;
}

}  // namespace raster
