/*
 * Maps the engine's numbered messages to their text and to a process exit status, and prints them
 * on standard error. rgb_status finds the text with rgb_status_msg, prefixes a severity letter,
 * appends printf-style details and, for a fatal severity, flushes every stream and exits with the
 * status rgb_exit_status derives from the same code. The allocation wrappers send failure through
 * fatal codes 4 and 5, so a call that returns has a usable block.
 */
#include "messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace raster {
namespace {

// One message: the code callers pass to rgb_status and the text printed after the
// "%RASTER-<letter>-" prefix, whose first word names the message.
struct MessageRow {
    int code;
    const char* text;
};

// Codes are not contiguous (3 and 80 are absent) and some texts repeat (22 and 36, 32 and 102), so
// lookup searches rather than indexes. The last row must stay last, because it is the text an
// unknown code gets.
const MessageRow kMessages[] = {
    {1, "VERSION Raster to plotter conversion engine. "},
    {2, "USAGE "},
    {4, "CALLOC Memory allocation error. "},
    {5, "MALLOC Memory allocation error. "},
    {6, "FOPENR File read open error. "},
    {7, "FOPENW File write open error. "},
    {8, "FCLOSE File close error. "},
    {9, "FREAD File read error. "},
    {10, "FWRITE File write error. "},
    {11, "FSEEK File seek error. "},
    {12, "FRENAME File rename error. "},
    {13, "KEYWORD Parameter file keyword error. "},
    {14, "KEYWORD Parameter file keyword ignored : "},
    {15, "KEYWORD "},
    {16, "SCANLENGTH "},
    {17, "CREATEPASS Internal pass configuration error. "},
    {18, "IOPEN Input format initialization error. "},
    {19, "OOPEN Output format initialization error. "},
    {20, "ICLOSE Input format close error. "},
    {21, "OCLOSE Output format close error. "},
    {22, "GETSCAN Data input read error. "},
    {23, "PUTSCAN Data output read error. "},
    {24, "SCANCFG Scan configuration error. "},
    {25, "ZEROSCALE Zero scale factor error. "},
    {26, "SGIRGB Monochrome SGI file - RGB colour only supported. "},
    {27, "IGFILE Not an Intergraph raster file. "},
    {28, "IGDATA Intergraph raster data type error. "},
    {29, "EXEC Pass "},
    {30, "INPUT File is "},
    {31, "OUTPUT File is "},
    {32, "WARNING "},
    {33, "TIFFOPEN Tiff library open error. "},
    {34, "PHOTO PhotometricInterpretation tag not present. "},
    {35, "PHOTO PhotometricInterpretation tag error. "},
    {36, "GETSCAN Data input read error. "},
    {37, "GETTILE Data input error in TIFF tile read. "},
    {38, "COLORMAP Colormap tag missing in palette TIFF file. "},
    {39, "BPS BitsPerSample tag error. "},
    {40, "SPP SamplesPerPixel tag error. "},
    {41, "TIFFDATA "},
    {42, "HMR Invalid or nonexistent HMR raster file. "},
    {43, "ZOV_JPEGCS Colourspace of JPEG file not supported "},
    {44, "GIFREAD Error reading GIF file. "},
    {45, "GIFCOMMENT "},
    {46, "INTERLACE "},
    {47, "GIFEXT "},
    {48, "PCXREAD Error reading PCX file. "},
    {49, "PCXFILE "},
    {50, "PCXPLANES No more than 4 planes allowed. "},
    {51, "PCXBITPXL Invalid number of bits per pixel. "},
    {52, "PCXNEEDMAP An 8-bit image needs a 256-color colormap. "},
    {53, "BMPREAD Error reading BMP file. "},
    {54, "BMPFILE "},
    {55, "TGAREAD Error reading TGA file. "},
    {56, "TGAFILE "},
    {57, "CGMOPEN CGM library initialization error. "},
    {58, "LABEL Label output error. "},
    {59, "PLOTSIZE "},
    {60, "RESOLUTION "},
    {61, "GAMMA "},
    {62, "MINMAX "},
    {63, "RGBMAX Red, Green, Blue max values : "},
    {64, "RGBMIN Red, Green, Blue min values : "},
    {65, "MONOMAX Monochrome max value : "},
    {66, "MONOMIN Monochrome min value : "},
    {67, "MONORGB "},
    {68, "FOREGROUND Red, Green, Blue values : "},
    {69, "BACKGROUND Red, Green, Blue values : "},
    {70, "PLOTTER "},
    {71, "INPUT "},
    {72, "OUTPUT "},
    {73, "MONTAGE "},
    {74, "MONO "},
    {75, "TRUEBLACK "},
    {76, "MIRROR "},
    {77, "ROTATE "},
    {78, "XSP "},
    {79, "SCALE "},
    {81, "IMAGE "},
    {82, "ORIENTATION "},
    {83, "SATURATION "},
    {84, "BRIGHTNESS "},
    {85, "IMGOPTS "},
    {86, "RGBSCALE Using Red, Green, Blue scales : "},
    {87, "CONTRAST "},
    {88, "SHARPEN value: "},
    {89, "BUFFER_SIZE "},
    {90, "MMAP Memory map call failed. "},
    {91, "SCALE MODE "},
    {92, "DITHER MODE "},
    {93, "IMAGE FILE COMMENT : "},
    {94, "BI-LEVEL Only bi-level images supported."},
    {95, "BANDW "},
    {96, "ONECHAN "},
    {97, "1IMAGE "},
    {98, "AUTOREADHDR "},
    {99, "CALSREADHDR "},
    {100, "ALPHA CHANNEL: "},
    {101, "RTLOPEN, could not open file "},
    {102, "WARNING "},
    {103, "COTOPEN, could not open file "},
    {104, "METRIC_CGM "},
    {105, "MAX COLOR "},
    {106, "MAX COLOR Value "},
    {107, "NO_PLOTTER "},
    {108, "Unknown internal error"},
};

}  // namespace

const char* rgb_status_msg(int code)
{
    // Linear search. A code found nowhere, such as 3 or 80, falls through to the final row,
    // "Unknown internal error".
    for (const MessageRow& row : kMessages)
        if (row.code == code) return row.text;
    return kMessages[std::size(kMessages) - 1].text;
}

int rgb_exit_status(int code)
{
    // Groups codes into exit statuses: allocation 3, read and seek 4, write and close 2, the TIFF
    // codes 33 to 41 give 1, everything else 5. Example: code 6 exits with 4, code 40 with 1, code
    // 13 with 5.
    switch (code) {
    case 4: case 5: return 3;
    case 6: case 9: case 11: return 4;
    case 7: case 8: case 10: return 2;
    default: return (code >= 33 && code <= 41) ? 1 : 5;
    }
}

void rgb_status(int severity, int code, const char* format, ...)
{
    // Any severity other than kFatal or kWarning prints 'I'. Example: rgb_status(kWarning, 13, "%s
    // : %s", "gamma", "bad") prints "%RASTER-W-KEYWORD Parameter file keyword error. gamma : bad".
    const char letter = severity == kFatal ? 'E' : severity == kWarning ? 'W' : 'I';
    std::fprintf(stderr, "%%%s-%c-%s", "RASTER", letter, rgb_status_msg(code));
    if (format) {
        va_list args;
        va_start(args, format);
        std::vfprintf(stderr, format, args);
        va_end(args);
    }
    std::fputc('\n', stderr);
    // A fatal call never returns, which is what lets emalloc, ecalloc and the option checks go on
    // as if the failing case cannot occur.
    if (severity == kFatal) {
        std::fflush(nullptr);
        std::exit(rgb_exit_status(code));
    }
}

void* emalloc(size_t size)
{
    // A zero size is raised to 1, so a successful call never hands back null, which malloc(0) may
    // do.
    void* p = std::malloc(size ? size : 1);
    if (!p) rgb_status(kFatal, 5, nullptr);
    return p;
}

void rgb_out_of_memory()
{
    rgb_status(kFatal, 5, nullptr);
    __builtin_unreachable();  // a fatal message exits
}

void* ecalloc(size_t count, size_t size)
{
    // Both arguments are raised to 1 when zero, for the same reason as in emalloc. Failure is code
    // 4, which exits with status 3 as code 5 does.
    void* p = std::calloc(count ? count : 1, size ? size : 1);
    if (!p) rgb_status(kFatal, 4, nullptr);
    return p;
}

}  // namespace raster
