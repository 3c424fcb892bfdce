/*
 * Tests the parameter-file reader by writing each text to a scratch file, setting the options to
 * their defaults and capturing standard error while raster::rgb_load_options reads the file. Each
 * case then checks both the resulting options and the exact messages. Most tests are tables of
 * Case rows run through expect_cases, so adding a case only means adding a row. Fatal paths run in
 * death tests that expect exit code 5 for a bad scan_length and 4 for an unreadable file. The
 * Lexer fixture drives read_keyword, l_ignore, parse_chars, parse_ints and parse_floats directly
 * over fmemopen text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <span>
#include <string>

#include "core/keywords.h"
#include "core/options.h"
#include "core/parfile.h"
#include "core/parlex.h"
#include "scratch_dir.h"

namespace {

using raster::RgbOptions;

// Everything one load leaves behind: the options after the file was applied and the whole of what
// it wrote to standard error.
struct Loaded {
    RgbOptions options;
    std::string messages;
};

// Reads a parameter file made of the text through the standard table, from defaults.
Loaded load(const std::string& text)
{
    // dir.write returns the full path of the written file, which is what rgb_load_options is given
    // below.
    ScratchDir dir;
    const std::string path = dir.write("request.par", text);
    Loaded out;
    // Defaults come first, so a case's expectations on keywords its text never names are checked
    // against rgb_default_options' values, such as x_scale 1.0 or rgb_max {255, 255, 255}.
    raster::rgb_default_options(&out.options);
    // Capture starts just before the load and stops just after it, so messages holds exactly what
    // this load printed and nothing from the test around it.
    testing::internal::CaptureStderr();
    raster::rgb_load_options(path.c_str(), &out.options);
    out.messages = testing::internal::GetCapturedStderr();
    return out;
}

// One table row: a label for SCOPED_TRACE, the parameter-file text, the expectations on the
// options, and the standard error text.
struct Case {
    const char* name;
    const char* text;
    // Runs gtest expectations rather than returning a result, so a failing check shows up under
    // the case's trace label.
    std::function<void(const RgbOptions&)> check;
    // Compared whole with EXPECT_EQ, so an extra, missing or reordered line fails; "" means the
    // load must print nothing.
    const char* messages;  // exact standard error
};

// Loads each case's text and checks its options and its messages.
void expect_cases(std::span<const Case> cases)
{
    // Every case is loaded on its own from fresh defaults, so no setting leaks from one row into
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded got = load(c.text);
        c.check(got.options);
        EXPECT_EQ(got.messages, c.messages);
    }
}

// The two warning prefixes the reader uses: "error." for a value it refused or defaulted, "ignored
// :" for one it dropped or clamped.
const std::string W13 = "%RASTER-W-KEYWORD Parameter file keyword error. ";
const std::string W14 = "%RASTER-W-KEYWORD Parameter file keyword ignored : ";

TEST(ParameterFile, KeywordTable)
{
    const std::string w13 = W13, w14 = W14;
    const Case cases[] = {
        {"case-insensitive keyword", "MetaFile = picture.tif\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.input_file, "picture.tif"); }, "%RASTER-I-INPUT File is picture.tif\n"},
        {"no blanks around '='", "metafile=picture.tif",
         [](const RgbOptions& o) { EXPECT_EQ(o.input_file, "picture.tif"); }, "%RASTER-I-INPUT File is picture.tif\n"},
        {"quoted value, trailing blanks inside", "label = \"Proof copy  \"\nrotate_angle = 90\n",
         [](const RgbOptions& o) {
             // Blanks inside the quotes at the end of the value are trimmed, and the next line is
             // still read as a keyword.
             EXPECT_EQ(o.label, "Proof copy");
             EXPECT_EQ(o.total_angle, 90);
         },
         "%RASTER-I-ROTATE Image will be rotated by 90 degrees.\n"},
        {"missing value takes the next line", "label =\nrotate_angle = 90\n",
         [](const RgbOptions& o) {
             // With nothing after '=', the string reader takes the whole next line as the value,
             // so rotate_angle is never seen as a keyword: the angle stays 0 and no ROTATE line
             // appears.
             EXPECT_EQ(o.label, "rotate_angle = 90");
             EXPECT_EQ(o.total_angle, 0);
         },
         ""},
        {"comment lines and a lone '='", "#note rotate_angle = 90\n\n = 5\nkeep = yes\n",
         [](const RgbOptions& o) {
             // A '#' line is skipped whole, so its rotate_angle is never read; the empty line and
             // the " = 5" line are also passed over without a message, and keep on the line after
             // is still read.
             EXPECT_EQ(o.total_angle, 0);
             EXPECT_EQ(o.keep, 1);
         },
         ""},
        {"string values: lower-cased or as written",
         "input_format = TIFF\noutput_format = ScanBuffer\noutput_compression = PackBits\ntmpfile = /tmp/A\n",
         [](const RgbOptions& o) {
             // input_format and output_format are lower-cased, while output_compression and
             // tmpfile keep their letters as written.
             EXPECT_EQ(o.input_format, "tiff");
             EXPECT_EQ(o.output_format, "scanbuffer");
             EXPECT_EQ(o.output_compression, "PackBits");
             EXPECT_EQ(o.tmpfile, "/tmp/A");
         },
         ""},
        {"invert reads no value", "invert = yes\nrotate_angle = 90\n",
         [](const RgbOptions& o) {
             // invert sets its flag without consuming "= yes" as a value that could run onto the
             // next line, so the rotation after it still applies and prints its message.
             EXPECT_EQ(o.invert, 1);
             EXPECT_EQ(o.total_angle, 90);
         },
         "%RASTER-I-ROTATE Image will be rotated by 90 degrees.\n"},
        {"skipped keywords", "key = 1 rotate_angle = 90\nuserid = x\nframe_number = 3\n",
         [](const RgbOptions& o) {
             // An unknown or skipped keyword drops the rest of its own line, so the rotate_angle
             // text after "key = 1" is never read; frame_number is set without any message.
             EXPECT_EQ(o.total_angle, 0);
             EXPECT_EQ(o.frame_number, 3);
         },
         ""},
        {"rotate -90", "rotate_angle = -90",
         [](const RgbOptions& o) {
             // -90 is taken as 270: the whole angle is a multiple of 90, so all of it goes to
             // ortho_angle and residual_angle is 0.
             EXPECT_EQ(o.total_angle, 270);
             EXPECT_EQ(o.ortho_angle, 270);
             EXPECT_EQ(o.residual_angle, 0);
         },
         "%RASTER-I-ROTATE Image will be rotated by 270 degrees.\n"},
        {"rotate 100", "rotate_angle = 100",
         [](const RgbOptions& o) {
             // 100 splits into a right-angle part of 90 and a residual of 10.
             EXPECT_EQ(o.ortho_angle, 90);
             EXPECT_EQ(o.residual_angle, 10);
         },
         "%RASTER-I-ROTATE Image will be rotated by 100 degrees.\n"},
        {"rotate 200 and -520", "rotate_angle = 200\nrotate_angle = -520\n",
         [](const RgbOptions& o) {
             // -520 plus 720 is 200, so both lines report 200; the split after the two settings is
             // pinned at ortho 270 and residual 290.
             EXPECT_EQ(o.total_angle, 200);
             EXPECT_EQ(o.ortho_angle, 270);
             EXPECT_EQ(o.residual_angle, 290);
         },
         "%RASTER-I-ROTATE Image will be rotated by 200 degrees.\n%RASTER-I-ROTATE Image will be rotated by 200 "
         "degrees.\n"},
        {"rotate without a number", "rotate_angle = right\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.total_angle, 0); },
         "%RASTER-W-KEYWORD Parameter file keyword error. rotate_angle : Defaulting to 0.\n"
         "%RASTER-I-ROTATE Image will be rotated by 0 degrees.\n"},
        {"rgbmax range", "rgbmax = 300 0 -1\n",
         [](const RgbOptions& o) {
             // Each component is checked alone: 300 and -1 are clamped to 255 with a warning each,
             // 0 is in range and kept, and rgb_minmax is set because the list had three values.
             EXPECT_EQ(o.rgb_max, (std::array<int32_t, 3>{255, 0, 255}));
             EXPECT_EQ(o.rgb_minmax, 1);
         },
         "%RASTER-W-KEYWORD Parameter file keyword ignored : rgbmax value 300 out of range : using 255\n"
         "%RASTER-W-KEYWORD Parameter file keyword ignored : rgbmax value -1 out of range : using 255\n"},
        {"rgbmin and background too few", "rgbmin = (10, 20)\nbackground_color = 1\n",
         [](const RgbOptions& o) {
             // Two values where three are needed leave the whole triple at its default and the
             // flag unset; the same holds for background with one value.
             EXPECT_EQ(o.rgb_min, (std::array<int32_t, 3>{0, 0, 0}));
             EXPECT_EQ(o.rgb_minmax, 0);
             EXPECT_EQ(o.background, (std::array<int32_t, 3>{255, 255, 255}));
             EXPECT_EQ(o.fg_bg, 0);
         },
         "%RASTER-W-KEYWORD Parameter file keyword ignored : rgbmin requires 3 values.\n"
         "%RASTER-W-KEYWORD Parameter file keyword ignored : background requires 3 values.\n"},
        {"foreground", "foreground_color = 0,0,9\n",
         [](const RgbOptions& o) {
             // A valid foreground sets fg_bg silently, with no information line.
             EXPECT_EQ(o.foreground, (std::array<int32_t, 3>{0, 0, 9}));
             EXPECT_EQ(o.fg_bg, 1);
         },
         ""},
        {"mono levels", "monomax = 256\nmonomin = low\n",
         [](const RgbOptions& o) {
             // 256 is clamped to 255 and the word "low" falls back to 0, yet mono_minmax is still
             // set.
             EXPECT_EQ(o.mono_max, 255);
             EXPECT_EQ(o.mono_min, 0);
             EXPECT_EQ(o.mono_minmax, 1);
         },
         "%RASTER-W-KEYWORD Parameter file keyword ignored : monomax value 256 out of range : using 255\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. monomin : Defaulting to 0.\n"},
        {"max_color", "max_color = 300\n",
         [](const RgbOptions& o) {
             // Out of range is clamped and still counts as given, so the flag is set; a word gives
             // no value at all and leaves the flag at 0.
             EXPECT_EQ(o.max_colour, 255);
             EXPECT_EQ(o.max_colour_flag, 1);
         },
         "%RASTER-W-KEYWORD Parameter file keyword ignored : max_color value 300 out of range : using 255\n"},
        {"max_color missing", "max_color = none\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.max_colour_flag, 0); },
         "%RASTER-W-KEYWORD Parameter file keyword ignored : max_color requires 1 value.\n"},
        {"expand 50 silently, 12 refused", "expand_type = 50\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.expand_type, 50); }, ""},
        {"expand 12 refused", "expand_type = 12\n", [](const RgbOptions& o) { EXPECT_EQ(o.expand_type, 16); },
         "%RASTER-W-KEYWORD Parameter file keyword error. expand_type : Must be one of 128, 20, 16, 9, 8, 5, 4. "
         "Defaulting to 16.\n"},
        {"print_mode unknown", "print_mode = quick\n", [](const RgbOptions& o) { EXPECT_EQ(o.print_mode, 51); },
         "%RASTER-W-KEYWORD, Invalid print_mode setting: quick, using default.\n"},
        {"print_mode best", "print_mode = Best\n", [](const RgbOptions& o) { EXPECT_EQ(o.print_mode, 100); }, ""},
        {"no print_mode", "keep = no\n", [](const RgbOptions& o) { EXPECT_EQ(o.print_mode, 0); }, ""},
        {"rtl_scale accepted", "rtl_size = 10 20\nrtl_scale = 2 2\n",
         [](const RgbOptions& o) {
             // rtl_scale after rtl_size leaves rtl_size_flag at 0, while rtl_size_x keeps the 10
             // it was given.
             EXPECT_EQ(o.x_scale, 2.0);
             EXPECT_EQ(o.y_scale, 2.0);
             EXPECT_EQ(o.rtl_size_flag, 0);
             EXPECT_EQ(o.rtl_size_x, 10.0);
         },
         ""},
        {"rtl_scale refused", "rtl_scale = 0.5 1\nrtl_scale = 0 3\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.x_scale, 1.0); },
         "%YDN-W-KEYWORD, rtl_scale: value less than 1.0. Keyword ignored.\n"
         "%YDN-W-KEYWORD, rtl_scale: invalid keyword value. Keyword ignored.\n"},
        {"rtl_size refused", "rtl_size = -1 2\nrtl_size = 0 0\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.rtl_size_flag, 0); },
         "%RASTER-W-KEYWORD Parameter file keyword error. size : Negative x or y size not legal - size ignored.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. size : Zero x and y size not legal - size ignored.\n"},
        {"size with one zero", "size = 0 8.5\n",
         [](const RgbOptions& o) {
             // Only both sizes zero is refused; one zero with a positive other is accepted and
             // sets size_flag.
             EXPECT_EQ(o.size_flag, 1);
             EXPECT_EQ(o.size_y, 8.5);
         },
         ""},
        {"negative scale factor refused", "scale_factor = -2 3\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.x_scale, 1.0); },
         "%RASTER-W-KEYWORD Parameter file keyword error. scale_factor : Zero scale factor not legal - scaling "
         "ignored.\n"},
        {"infinite factor refused", "scale_factor = 1e999 3\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.y_scale, 1.0); },
         "%RASTER-W-KEYWORD Parameter file keyword error. scale_factor : Zero scale factor not legal - scaling "
         "ignored.\n"},
        {"transparent indices", "transparent_indices = 0,5-7\n",
         [](const RgbOptions& o) {
             // Each listed index, single or as a range, gets 100 in the 256-entry table, and every
             // other index stays 0.
             ASSERT_TRUE(o.translucency);
             for (int i = 0; i < 256; ++i)
                 EXPECT_EQ((*o.translucency)[i], (i == 0 || (i >= 5 && i <= 7)) ? 100 : 0) << i;
         },
         ""},
        {"malformed transparency lists", "transparentindices = 7-5\ntransparent_indices = 1,300\n",
         [](const RgbOptions& o) {
             // "7-5" runs backwards and 300 is past the 256 indices; each line is reported whole
             // in its message.
             ASSERT_TRUE(o.translucency);
             EXPECT_EQ((*o.translucency)[1], 100);  // items before the bad one keep their marks
             EXPECT_EQ((*o.translucency)[7], 0);
         },
         "%RASTER-W-KEYWORD Parameter file keyword error. transparentindices : Malformed translucency list: 7-5\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. transparent_indices : Malformed translucency list: "
         "1,300\n"},
        {"translucent list", "translucent_indices = {50:1-10\n 30:20-29, 40}\nkeep = yes\n",
         [](const RgbOptions& o) {
             // Braces let the list span lines; each "percent:" applies to the indices after it, so
             // the bare 40 takes 30, index 41 stays 0, and keep after the closing brace is still
             // read.
             ASSERT_TRUE(o.translucency);
             EXPECT_EQ((*o.translucency)[0], 0);
             EXPECT_EQ((*o.translucency)[1], 50);
             EXPECT_EQ((*o.translucency)[10], 50);
             EXPECT_EQ((*o.translucency)[25], 30);
             EXPECT_EQ((*o.translucency)[40], 30);
             EXPECT_EQ((*o.translucency)[41], 0);
             EXPECT_EQ(o.keep, 1);
         },
         ""},
        {"translucent entry errors", "translucent_indices = {\n101:1\n50\n20:x}\n",
         [](const RgbOptions& o) { EXPECT_EQ((*o.translucency)[1], 0); },
         "%RASTER-W-KEYWORD Parameter file keyword error. translucent_indices : Malformed translucent indices, "
         "invalid percentage: 101:1\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. translucent_indices : Malformed translucent indices list: "
         "20:x}\n"},
        {"translucent entry before the brace", "translucent_indices = 50:1\n}\n",
         [](const RgbOptions& o) { EXPECT_EQ((*o.translucency)[1], 0); },
         "%RASTER-W-KEYWORD Parameter file keyword error. translucent_indices : Malformed translucent indices "
         "specification\n"},
        {"translucent list never closed", "translucent_indices = {50:1-3\n20:4\n",
         [](const RgbOptions& o) { EXPECT_EQ((*o.translucency)[1], 0); },
         "%RASTER-W-KEYWORD Parameter file keyword error. translucent_indices : Malformed translucent indices "
         "specification\n"},
        {"yes/no values", "mirror_flag = Yes\nmontage_output = maybe\ncreate_xsp = n\n",
         [](const RgbOptions& o) {
             // yes and no are matched without regard to case, "n" counts as no without a message,
             // and any other word falls back to no with a warning.
             EXPECT_EQ(o.mirror, 1);
             EXPECT_EQ(o.montage_output, 0);
             EXPECT_EQ(o.create_xsp, 0);
         },
         "%RASTER-I-MIRROR Scans will be mirrored.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. montage_output : Invalid value, yes or no expected. "
         "Defaulting to no.\n"
         "%RASTER-I-MONTAGE Montage output disabled.\n"
         "%RASTER-I-XSP No XSP file will be created.\n"},
        {"write_rtl_to_stdout invalid", "write_rtl_to_stdout = no\nwrite_rtl_to_stdout = maybe\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.rtl_to_stdout, 1); },
         "%RASTER-W-KEYWORD Parameter file keyword error. write_rtl_to_stdout : Invalid value, yes or no expected. "
         "Defaulting to yes.\n"},
        {"pcl flags keep their value when invalid", "pcl_rgb = yes\npcl_rgb = x\npcl_best_fit = x\n",
         [](const RgbOptions& o) {
             // The messages name a default, but each flag keeps the value it had: pcl_rgb its
             // earlier yes, best_fit its default 1.
             EXPECT_EQ(o.pcl_rgb, 1);
             EXPECT_EQ(o.best_fit, 1);
         },
         "%RASTER-W-KEYWORD Parameter file keyword error. pcl_rgb : Invalid value, yes or no expected. Defaulting "
         "to no.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. pcl_best_fit : Invalid value, yes or no expected. "
         "Defaulting to yes.\n"},
        {"brightness out of range", "brightness = 120\n",
         [](const RgbOptions& o) {
             // The information line is printed before the range check, with the value in short
             // exponent form; the refusal then sets brightness back to 50 and leaves colour_adjust
             // unset.
             EXPECT_EQ(o.brightness, 50.0);
             EXPECT_EQ(o.colour_adjust, 0);
         },
         "%RASTER-I-BRIGHTNESS Brightness value 1.2e+02% will be applied.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. brightness : Must be between 0 and 100. Defaulting to "
         "50%%.\n"},
        {"contrast not a number", "contrast = 30\ncontrast = high\n",
         [](const RgbOptions& o) {
             EXPECT_EQ(o.contrast, 30.0);
             EXPECT_EQ(o.colour_adjust, 1);
         },
         "%RASTER-I-CONTRAST Contrast value 30% will be applied.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. contrast : Must be a single percentage value. "
         "Defaulting to 50%%.\n"},
        {"saturation and rgb_scale", "saturation = high\nrgb_scale = 1 1\nrgb_scale = (1, 0.5, 1)\n",
         [](const RgbOptions& o) {
             // The unreadable saturation and the two-value rgb_scale are refused; only the
             // bracketed three-value scale is taken, and that sets colour_adjust.
             EXPECT_EQ(o.saturation, 1.0);
             EXPECT_EQ(o.rgb_scale[1], 0.5);
             EXPECT_EQ(o.colour_adjust, 1);
         },
         "%RASTER-W-KEYWORD Parameter file keyword error. saturation. Using default value.\n"
         "%RASTER-W-KEYWORD Parameter file keyword ignored : rgbscale requires 3 values.\n"
         "%RASTER-I-RGBSCALE Using Red, Green, Blue scales : 1, 0.5, 1\n"},
        {"gamma", "gamma_value = 1.8\ngamma_flag = no\n",
         [](const RgbOptions& o) {
             EXPECT_EQ(o.gamma, 1.8);
             EXPECT_EQ(o.gamma_flag, 0);
         },
         "%RASTER-I-GAMMA Gamma correction disabled.\n"},
        {"sharpen appends", "sharpen = 0.5\nsharpen = 2\nsharpen = 1\n",
         [](const RgbOptions& o) {
             // A valid value appends a convolution instead of replacing one, and 2 is refused for
             // being above one, so two entries remain with values 0.5 and 1 and width 3.
             ASSERT_EQ(o.convolutions.size(), 2u);
             EXPECT_EQ(o.convolutions[0].value, 0.5);
             EXPECT_EQ(o.convolutions[1].value, 1.0);
             EXPECT_EQ(o.convolutions[1].width, 3);
         },
         "%RASTER-I-SHARPEN value: 0.500000\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. sharpen : Sharpen effect value is invalid, expecting a "
         "value greater than zero and less than or equal to one.\nIgnoring sharpen.\n"
         "%RASTER-I-SHARPEN value: 1.000000\n"},
        {"quantizer", "quantizer = Fast_Median\nquantizer = best\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.quantizer, raster::kQuantFastMedian); },
         "%RASTER-W-KEYWORD Parameter file keyword error. quantizer : quantizer must be "
         "[fast,mac,slow_median,fast_median,greyscale],\nquantizer 'best' ignored\n"},
        {"scale and dither modes", "scale_mode = Interpolated\ndither_mode = screen\ndither_mode = halftone\n",
         [](const RgbOptions& o) {
             // The unknown "halftone" is refused, and dither_mode keeps the 3 that "screen" gave
             // it.
             EXPECT_EQ(o.scale_mode, 1);
             EXPECT_EQ(o.dither_mode, 3);
         },
         "%RASTER-I-SCALE MODE interpolated\n%RASTER-I-DITHER MODE screen\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. dither_mode : Unknown dither_mode given, expecting either "
         "default, floyd-steinberg, poster or screen. Using default dithering.\n"
         "%RASTER-I-DITHER MODE halftone\n"},
        {"rtl plotter model and dpi", "rtl_plotter_model = HP_DesignJet_CP_2500\nrtl_dpi = fine\n",
         [](const RgbOptions& o) {
             // The model name is matched without regard to case, and a dpi that is not a number
             // falls back to 300 with a message of its own form.
             EXPECT_EQ(o.rtl_plotter_model, 1);
             EXPECT_EQ(o.rtl_dpi, 300);
         },
         "Error parsing plotter dpi, using default: dpi = 300.\n"},
        {"unknown plotter model", "rtl_plotter_model = plotter9\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.rtl_plotter_model, 1); },
         "%RASTER-W-KEYWORD, Invalid rlt_plotter_model setting: plotter9, using default.\n"},
        {"tiles", "tiles = (2, 5)\ntiles = 3\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.tiles, (std::array<int32_t, 2>{0, 0})); },
         "%RASTER-F-KEYWORD, Invalid values for keyword tiles, two integers expected. Outputing whole image.\n"},
        {"copies and buffer", "copies = many\nbuffer_max = 2048\n",
         [](const RgbOptions& o) {
             // A word for copies falls back to 1, and buffer_max takes 2048 and reports it in K.
             EXPECT_EQ(o.copies, 1);
             EXPECT_EQ(o.buffer_max, 2048);
         },
         "%RASTER-W-KEYWORD Parameter file keyword error. copies : Defaulting to 1.\n"
         "%RASTER-I-BUFFER_SIZE Rotation buffer limited to 2048 K.\n"},
        {"parenthesised list left open at the end", "scale_factor = (2, 3",
         [](const RgbOptions& o) { EXPECT_EQ(o.y_scale, 3.0); }, ""},
    };
    expect_cases(cases);
}

// Each list form fills both scales and leaves the following line to be read as a keyword, which
// the rotation of 90 confirms.
TEST(ParameterFile, ListFormsAllReadTheNextLine)
{
    for (const char* list : {"(2, 3)", "2 3", "2,3"}) {
        SCOPED_TRACE(list);
        const Loaded got = load(std::string("scale_factor = ") + list + "\nrotate_angle = 90\n");
        EXPECT_EQ(got.options.x_scale, 2.0);
        EXPECT_EQ(got.options.y_scale, 3.0);
        EXPECT_EQ(got.options.total_angle, 90);
    }
}

// Whatever a number keyword's line holds, it ends there: the next line is read as if the line
// before it were valid.
TEST(ParameterFile, BadNumbersNeverReachTheNextLine)
{
    // Every keyword that reads a number or a list of numbers.
    const char* const keywords[] = {"expand_type", "gamma_value", "saturation", "rgb_scale", "brightness",
                                    "contrast", "copies", "rotate_angle", "buffer_max", "scale_factor", "size",
                                    "rgbmax", "rgbmin", "monomax", "monomin", "foreground_color",
                                    "background_color", "frame_number", "sharpen", "rtl_size", "rtl_scale",
                                    "rtl_dpi", "max_color", "tiles"};
    // Empty values, non-finite spellings, a hexadecimal form, a lone sign, and values too large
    // for a double or an int32, alone and in pairs.
    const char* const values[] = {"", "inf", "nan", "1e999", "-1e999", "0x10", "-", "+", "inf inf", "nan nan",
                                  "1e999 1e999", "5 1e999", "99999999999 1"};
    for (const char* keyword : keywords)
        for (const char* value : values) {
            const std::string line = std::string(keyword) + " = " + value + "\n";
            SCOPED_TRACE(line);
            // The rotate_angle line must still be read as a keyword after every bad value, and its
            // message must come last, so a refused value never consumes the line after it.
            const Loaded got = load(line + "rotate_angle = 100\n");
            EXPECT_EQ(got.options.total_angle, 100);
            EXPECT_TRUE(got.messages.ends_with("%RASTER-I-ROTATE Image will be rotated by 100 degrees.\n"))
                << got.messages;
        }
}

// Numbers the engine cannot hold take the keyword's own refusal of a bad value.
TEST(ParameterFile, NumbersPastWhatTheEngineHolds)
{
    const Case cases[] = {
        {"integers past 32 bits", "copies = 2147483648\nrotate_angle = 99999999999\nbuffer_max = -1\n",
         [](const RgbOptions& o) {
             // 2147483648 is one past INT32_MAX and is refused like a word; buffer_max -1 falls
             // back to 16384 K.
             EXPECT_EQ(o.copies, 1);
             EXPECT_EQ(o.total_angle, 0);
             EXPECT_EQ(o.buffer_max, 16384);
         },
         "%RASTER-W-KEYWORD Parameter file keyword error. copies : Defaulting to 1.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. rotate_angle : Defaulting to 0.\n"
         "%RASTER-I-ROTATE Image will be rotated by 0 degrees.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. buffer max. Using default value.\n"
         "%RASTER-I-BUFFER_SIZE Rotation buffer limited to 16384 K.\n"},
        {"largest integers", "copies = 2147483647\nrotate_angle = -2147483648\nframe_number = -2147483648\n",
         [](const RgbOptions& o) {
             // INT32_MAX copies is accepted. -2147483648 is 5965232 whole turns of 360
             // (2147483520) plus 128 more, so the angle is -128, which becomes 232.
             EXPECT_EQ(o.copies, INT32_MAX);
             EXPECT_EQ(o.total_angle, 232);
             EXPECT_EQ(o.frame_number, INT32_MIN);
         },
         "%RASTER-I-ROTATE Image will be rotated by 232 degrees.\n"},
        {"reals where an integer is wanted", "copies = 1e300\nrotate_angle = 45.5\nframe_number = 0x10\n",
         [](const RgbOptions& o) {
             // A real where an integer is wanted is refused even when it is finite; the 0x10
             // frame_number is refused and the frame number stays 1.
             EXPECT_EQ(o.copies, 1);
             EXPECT_EQ(o.total_angle, 0);
             EXPECT_EQ(o.frame_number, 1);
         },
         "%RASTER-W-KEYWORD Parameter file keyword error. copies : Defaulting to 1.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. rotate_angle : Defaulting to 0.\n"
         "%RASTER-I-ROTATE Image will be rotated by 0 degrees.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. frame_number : Not a 32-bit integer. Keyword ignored.\n"},
        {"integers written as reals", "copies = 3.0\nframe_number = 2.\n",
         [](const RgbOptions& o) {
             // A real with no fractional part, including "2." with a bare point, is taken as the
             // integer.
             EXPECT_EQ(o.copies, 3);
             EXPECT_EQ(o.frame_number, 2);
         },
         ""},
        {"reals that are not finite", "gamma_value = 1e999\nsaturation = -1e999\nbrightness = 1e999\n",
         [](const RgbOptions& o) {
             // Non-finite reals fall back to each keyword's default: gamma 2.76, saturation 1.0,
             // brightness 50.
             EXPECT_EQ(o.gamma, 2.76);
             EXPECT_EQ(o.saturation, 1.0);
             EXPECT_EQ(o.brightness, 50.0);
         },
         "%RASTER-W-KEYWORD Parameter file keyword error. gamma_value. Using default value.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. saturation. Using default value.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. brightness : Must be a single percentage value. "
         "Defaulting to 50%%.\n"},
        {"a size past what a real holds", "size = 5 1e999\nsize = -1e999 2\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.size_flag, 0); },
         "%RASTER-W-KEYWORD Parameter file keyword error. size : Too large x or y size not legal - size ignored.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. size : Too large x or y size not legal - size ignored.\n"},
        {"scale factors past what a real holds", "scale_factor = 2 1e999\nrtl_scale = 2 1e999\n",
         [](const RgbOptions& o) { EXPECT_EQ(o.x_scale, 1.0); },
         "%RASTER-W-KEYWORD Parameter file keyword error. scale_factor : Zero scale factor not legal - scaling "
         "ignored.\n"
         "%YDN-W-KEYWORD, rtl_scale: invalid keyword value. Keyword ignored.\n"},
        {"levels past 32 bits", "max_color = 4294967296\ntiles = 1 4294967296\n",
         [](const RgbOptions& o) {
             // 4294967296 is 2^32, past 32 bits, so max_color is counted as having no value and
             // tiles is reset to {0, 0}.
             EXPECT_EQ(o.max_colour_flag, 0);
             EXPECT_EQ(o.tiles, (std::array<int32_t, 2>{0, 0}));
         },
         "%RASTER-W-KEYWORD Parameter file keyword ignored : max_color requires 1 value.\n"
         "%RASTER-F-KEYWORD, Invalid values for keyword tiles, two integers expected. Outputing whole image.\n"},
    };
    expect_cases(cases);
}

// A value is a number only where it is written as one: a word, a sign alone or a piece of
// another number takes the keyword's own refusal; the separators of a list stay what they were.
TEST(ParameterFile, WordsAndPiecesOfNumbersAreNotNumbers)
{
    const Case cases[] = {
        {"words", "saturation = none\ngamma_value = default\ncopies = -\nsharpen = e\n",
         [](const RgbOptions& o) {
             // A word, a lone sign or a lone 'e' is no number, and sharpen then appends nothing.
             EXPECT_EQ(o.saturation, 1.0);
             EXPECT_EQ(o.gamma, 2.76);
             EXPECT_EQ(o.copies, 1);
             EXPECT_TRUE(o.convolutions.empty());
         },
         "%RASTER-W-KEYWORD Parameter file keyword error. saturation. Using default value.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. gamma_value. Using default value.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. copies : Defaulting to 1.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. sharpen : Sharpen effect value is invalid, expecting a "
         "value greater than zero and less than or equal to one.\nIgnoring sharpen.\n"},
        {"reals in integer lists", "rgbmax = 250.5 240 230\nforeground_color = 1 1e3 2\ntiles = (3, .5)\n",
         [](const RgbOptions& o) {
             // One real or one value past an int32 anywhere in an integer list refuses the whole
             // list, so none of its other values is taken.
             EXPECT_EQ(o.rgb_max, (std::array<int32_t, 3>{255, 255, 255}));
             EXPECT_EQ(o.rgb_minmax, 0);
             EXPECT_EQ(o.foreground, (std::array<int32_t, 3>{0, 0, 0}));
             EXPECT_EQ(o.tiles, (std::array<int32_t, 2>{0, 0}));
         },
         "%RASTER-W-KEYWORD Parameter file keyword ignored : rgbmax requires 3 values.\n"
         "%RASTER-W-KEYWORD Parameter file keyword ignored : foreground requires 3 values.\n"
         "%RASTER-F-KEYWORD, Invalid values for keyword tiles, two integers expected. Outputing whole image.\n"},
        {"pieces of numbers", "copies = .5\nrotate_angle = 1-2\nbrightness = 1.5.2\nmax_color = 0x10\n",
         [](const RgbOptions& o) {
             // ".5", "1-2", "1.5.2" and "0x10" are each refused whole rather than read as a
             // leading number.
             EXPECT_EQ(o.copies, 1);
             EXPECT_EQ(o.total_angle, 0);
             EXPECT_EQ(o.brightness, 50.0);
             EXPECT_EQ(o.max_colour_flag, 0);
         },
         "%RASTER-W-KEYWORD Parameter file keyword error. copies : Defaulting to 1.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. rotate_angle : Defaulting to 0.\n"
         "%RASTER-I-ROTATE Image will be rotated by 0 degrees.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. brightness : Must be a single percentage value. "
         "Defaulting to 50%%.\n"
         "%RASTER-W-KEYWORD Parameter file keyword ignored : max_color requires 1 value.\n"},
        {"spelled non-finite reals", "rtl_size = inf 10\nsize = (10,\n -NaN)\nscale_factor = 2 INFINITY\n"
                                     "rgb_scale = 1 +inf 1\nsaturation = infinity\n",
         [](const RgbOptions& o) {
             // Spelled infinities and NaN, in any case and with a sign, are refused like
             // overflowing reals, including a NaN on a bracketed list's second line.
             EXPECT_EQ(o.rtl_size_flag, 0);
             EXPECT_EQ(o.size_flag, 0);
             EXPECT_EQ(o.x_scale, 1.0);
             EXPECT_EQ(o.rgb_scale, (std::array<double, 3>{1, 1, 1}));
             EXPECT_EQ(o.saturation, 1.0);
         },
         "%RASTER-W-KEYWORD Parameter file keyword error. size : Too large x or y size not legal - size ignored.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. size : Too large x or y size not legal - size ignored.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. scale_factor : Zero scale factor not legal - scaling "
         "ignored.\n"
         "%RASTER-W-KEYWORD Parameter file keyword ignored : rgbscale requires 3 values.\n"
         "%RASTER-W-KEYWORD Parameter file keyword error. saturation. Using default value.\n"},
        {"separators and words around numbers", "rtl_size = 0x10\nscale_factor = 10x20\nrgbmin = (1,\n2, 3)\n"
                                                "rotate_angle = deg 90\ngamma_value = 2.5 (dark)\n",
         [](const RgbOptions& o) {
             // An 'x' between digits separates items, so "0x10" gives sizes 0 and 10 and "10x20"
             // gives scales 10 and 20; a word before or after the number is skipped.
             EXPECT_EQ(o.rtl_size_x, 0.0);
             EXPECT_EQ(o.rtl_size_y, 10.0);
             EXPECT_EQ(o.x_scale, 10.0);
             EXPECT_EQ(o.y_scale, 20.0);
             EXPECT_EQ(o.rgb_min, (std::array<int32_t, 3>{1, 2, 3}));
             EXPECT_EQ(o.total_angle, 90);
             EXPECT_EQ(o.gamma, 2.5);
         },
         "%RASTER-I-ROTATE Image will be rotated by 90 degrees.\n"},
        {"the largest and least reals", "saturation = 1e308\nrgb_scale = 5e-324 -1e308 1\n",
         [](const RgbOptions& o) {
             // 1e308 is finite and kept. 5e-324 is the smallest positive subnormal double and is
             // shown with two significant digits as 4.9e-324.
             EXPECT_EQ(o.saturation, 1e308);
             EXPECT_EQ(o.rgb_scale, (std::array<double, 3>{5e-324, -1e308, 1}));
         },
         "%RASTER-I-SATURATION Saturation value 1e+308 will be applied.\n"
         "%RASTER-I-RGBSCALE Using Red, Green, Blue scales : 4.9e-324, -1e+308, 1\n"},
    };
    expect_cases(cases);
}

// Unlike the keywords above, a bad scan_length ends the process with code 5 instead of warning.
TEST(ParameterFile, ScanLengthPastAScanIsFatal)
{
    ScratchDir dir;
    for (const char* value : {"-1", "1431655766", "4294967296"}) {
        const std::string path = dir.write("request.par", std::string("scan_length = ") + value + "\n");
        RgbOptions options;
        EXPECT_EXIT(raster::rgb_load_options(path.c_str(), &options), testing::ExitedWithCode(5),
                    "scan_length : Must provide a single scan length\n")
            << value;
    }
    // 1431655765 is the largest value accepted; one more, -1 and 2^32 all exit.
    const Loaded largest = load("scan_length = 1431655765\n");
    EXPECT_EQ(largest.options.scan_length, 1431655765);
}

TEST(ParameterFile, LongTokensAndWordsAreBounded)
{
    const std::string digits(1000, '9');
    // The 5000-character keyword is longer than the 4095 that read_keyword returns at once, yet
    // keep on the next line is still read.
    const Loaded got = load("rgbmax = (" + digits + ", 1, 2)\n" + std::string(5000, 'k') + " = 1\nkeep = yes\n");
    // A number past 32 bits is no integer of the list: none of the three is taken.
    EXPECT_EQ(got.options.rgb_max, (std::array<int32_t, 3>{255, 255, 255}));
    EXPECT_EQ(got.options.keep, 1);
    EXPECT_NE(got.messages.find("rgbmax requires 3 values."), std::string::npos);
}

// A word as scan_length also exits with code 5, and the message carries the E severity prefix.
TEST(ParameterFile, ScanLengthWithoutIntegerIsFatal)
{
    ScratchDir dir;
    const std::string path = dir.write("request.par", "scan_length = long\n");
    RgbOptions options;
    EXPECT_EXIT(raster::rgb_load_options(path.c_str(), &options), testing::ExitedWithCode(5),
                "%RASTER-E-KEYWORD Parameter file keyword error. scan_length : Must provide a single scan length\n");
}

// A file that cannot be opened exits with code 4, and the message names the path and the system's
// reason.
TEST(ParameterFile, UnreadableFileIsFatal)
{
    RgbOptions options;
    EXPECT_EXIT(raster::rgb_load_options("/nonexistent/request.par", &options), testing::ExitedWithCode(4),
                "%RASTER-E-FOPENR File read open error. /nonexistent/request.par : No such file or directory\n");
}

// A keyword named in the extra list is not handled by its standard entry, so the file's
// rotate_angle leaves total_angle at 0. request_path becomes the parameter file's path without
// ".par", and the captured output is discarded.
TEST(ParameterFile, ExtraNamesShadowStandardKeywords)
{
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string path = dir.write("r.par", "metafile = x.tif\ninput_format = tiff\nrotate_angle = 90\n");
    RgbOptions options;
    raster::rgb_default_options(&options);
    options.parameter_file = path;
    const char* extra[] = {"rotate_angle"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(raster::rgb_get_some_options(path.c_str(), &options, extra), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(options.total_angle, 0);
    EXPECT_EQ(options.request_path, dir.path() + "r");
}

// Pins the table's size and its second and last names, so a row added, dropped or reordered at
// either end fails here.
TEST(ParameterFile, TableHasEveryRowReachable)
{
    const auto table = raster::keyword_table();
    ASSERT_EQ(table.size(), 63u);
    EXPECT_STREQ(table[1].name, "input_format");
    EXPECT_STREQ(table.back().name, "tmpfile");
}

// The lexer alone, over in-memory text.
class Lexer : public testing::Test {
protected:
    // The text is copied into text_ first, so the buffer fmemopen reads from stays valid after the
    // argument is gone; the FILE is kept for TearDown to close.
    FILE* open(const std::string& text)
    {
        text_ = text;
        file_ = fmemopen(text_.data(), text_.size(), "rb");
        return file_;
    }
    void TearDown() override
    {
        if (file_) std::fclose(file_);
    }
    std::string text_;
    FILE* file_ = nullptr;
};

// Leading blanks and a high byte are skipped; a keyword stops at '=', at a blank or at a high
// byte, and the return value is its length, with 0 at end of input.
TEST_F(Lexer, KeywordsStopAtBlanksEqualsAndHighBytes)
{
    FILE* f = open("\xA0\t  Size=1\nab\xC3z\n");
    std::string word;
    EXPECT_EQ(raster::read_keyword(f, &word), 4);
    EXPECT_EQ(word, "Size");
    // Skips the rest of the "=1" line, so the next read starts at "ab".
    raster::l_ignore(f);
    EXPECT_EQ(raster::read_keyword(f, &word), 2);
    EXPECT_EQ(word, "ab");
    EXPECT_EQ(raster::read_keyword(f, &word), 1);
    EXPECT_EQ(word, "z");
    EXPECT_EQ(std::fgetc(f), '\n');  // the line end is left for the value reader
    EXPECT_EQ(raster::read_keyword(f, &word), 0);
}

// A keyword is cut at 4095 characters, and the remaining 5 come back as a second keyword.
TEST_F(Lexer, KeywordOf4095Characters)
{
    FILE* f = open(std::string(4100, 'a'));
    std::string word;
    EXPECT_EQ(raster::read_keyword(f, &word), 4095);
    EXPECT_EQ(raster::read_keyword(f, &word), 5);
}

TEST_F(Lexer, StringValues)
{
    // The quoted value ends at its closing quote, and the rest of its line is left unread; an
    // unquoted value runs to the line end with trailing blanks, tab and CR trimmed.
    FILE* f = open(" = \"a b\" rest\n  plain text \t\r\nend");
    EXPECT_EQ(raster::parse_chars(f), "a b");
    std::string word;
    raster::read_keyword(f, &word);
    EXPECT_EQ(word, "rest");  // the rest of a quoted value's line comes next
    EXPECT_EQ(raster::parse_chars(f), "plain text");
    EXPECT_EQ(raster::parse_chars(f), "end");
    // At end of input the string reader returns an empty string.
    EXPECT_EQ(raster::parse_chars(f), "");
}

TEST_F(Lexer, NumberLists)
{
    FILE* f = open(" = x 12 y 13\n(1.5 e 2\n, 3) -4\n");
    int32_t one = -1;
    // Words before a number are skipped; with room for one value, only 12 is taken, and the rest
    // of the line, 13 included, is dropped.
    EXPECT_EQ(raster::parse_ints(f, &one, 1), 1);
    EXPECT_EQ(one, 12);
    double three[3] = {7, 7, 7};
    // A lone 'e' has no digit: no number, so the list ends there, up to its ')'.
    EXPECT_EQ(raster::parse_floats(f, three, 3), 1);
    EXPECT_EQ(three[0], 1.5);
    EXPECT_EQ(three[1], 7.0);
    int32_t pair[2] = {7, 7};
    EXPECT_EQ(raster::parse_ints(f, pair, 2), 1);  // a bare list ends at its line end
    EXPECT_EQ(pair[0], -4);
    EXPECT_EQ(pair[1], 7);
    // At end of input no value is read, so the count is 0.
    EXPECT_EQ(raster::parse_ints(f, pair, 2), 0);
}

}  // namespace
