#pragma once
// Inside the stroke text engine: the font file's records, the open font files, the cached
// fonts, the layout and the stroking of one character.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "cgm/fonts/font_format.h"
#include "cgm/render/render.h"

namespace cgm {

struct CGM;

// The records of a font file as they lie in it (little-endian).
struct FontHeader {
    std::uint32_t unused0;
    std::int16_t top;            // font units above the base line
    std::int16_t bottom;         // negative below it
    std::uint16_t unused8;
    std::uint16_t unused10;
    std::int16_t halfReference;
    std::int16_t cap;            // 0: the top line serves
    std::int16_t half;           // recomputed on loading from cap and halfReference
    std::int16_t unused18;
};

struct CharHeader {
    std::int16_t width[3];       // the advance is their sum; width[0] alone is the right extent
    std::int16_t unused6;
    std::int8_t leftKerning[4];  // one value a zone
    std::int8_t rightKerning[4];
    std::uint8_t unused16[8];
    std::int16_t field24;        // travels with the widths when the space takes the period's
    std::int16_t strokeCount;
    std::int32_t strokeOffset;
};

struct Stroke {
    std::int16_t x, y;           // end point, font units
    std::int16_t pen;            // 0: start a new figure at the end point
    std::int16_t kind;           // font_format::kArc..., kQuadraticCurve, kOutline; else straight
    std::int32_t parameter[2];   // centre or control point
};

static_assert(sizeof(FontHeader) == font_format::kFontHeaderSize);
static_assert(sizeof(CharHeader) == font_format::kCharHeaderSize);
static_assert(sizeof(Stroke) == font_format::kStrokeSize);
static_assert(offsetof(FontHeader, top) == font_format::kTopLine &&
              offsetof(FontHeader, bottom) == font_format::kBottomLine &&
              offsetof(FontHeader, halfReference) == font_format::kHalfReference &&
              offsetof(FontHeader, cap) == font_format::kCapLine && offsetof(FontHeader, half) == font_format::kHalfLine);
static_assert(offsetof(CharHeader, width) == font_format::kWidthParts &&
              offsetof(CharHeader, leftKerning) == font_format::kLeftKerning &&
              offsetof(CharHeader, rightKerning) == font_format::kRightKerning &&
              offsetof(CharHeader, strokeCount) == font_format::kStrokeCount &&
              offsetof(CharHeader, strokeOffset) == font_format::kStrokeOffset);
static_assert(offsetof(Stroke, pen) == font_format::kStrokePen && offsetof(Stroke, kind) == font_format::kStrokeKind &&
              offsetof(Stroke, parameter) == font_format::kStrokeParam1);

// Byte order (byte_order.cpp). deccpu: 1 on a little-endian host, 0 otherwise. swap2 and swap4
// reverse the bytes of n 2- or 4-byte values in place; n of 0 or less is reported on standard
// output and gives 0.
int deccpu();
int swap2(void* values, int n);
int swap4(void* values, int n);

// Open font files (font_files.cpp): at most kOpenFiles at once, replaced in rotation. Every
// function takes the font number and returns 0, or 1 with the message set (kTextMessageSize).
inline constexpr int kOpenFiles = 22;
int open_file(int font, std::FILE** stream, std::uint64_t* size, char* message);
int direct_read(int font, std::uint64_t offset, std::size_t size, void* buffer, char* message);
// Reads done through direct_read since the process started.
std::uint64_t DirectReadCount();
void CloseFontFiles();

// Cached fonts (font_slots.cpp): kFontSlots fonts, a slot reused in rotation (flushnext).
inline constexpr int kFontSlots = 10;
inline constexpr int kCodes = 256;  // codes a string can hold; the file has headers for 512
struct FontSlot {
    bool used = false;
    int font = 0;
    bool headLoaded = false;
    bool charsLoaded = false;
    FontHeader head{};
    CharHeader chars[font_format::kCharCount]{};
    std::unique_ptr<Stroke[]> strokes[font_format::kCharCount];  // null: not read, or none
};
// The font's slot with its header loaded (the half line recomputed). A font whose cap and top
// lines are both 0 is refused with the read message. The caches are emptied first when the
// catalogue's font directory is no longer the one they were read from.
int get_font_head(int font, FontSlot** slot, char* message);
// A character's header; the 512 headers are read together on first use, each stroke list
// checked to lie within the file, and a space without strokes given the period's widths.
int get_char_header(FontSlot* slot, int code, const CharHeader** header, char* message);
// A character's strokes, read on first use. Memory for them is found by releasing the stroke
// lists of other fonts, then this font's other lists; 2 when even that fails.
int get_char_strokes(FontSlot* slot, int code, const Stroke** strokes, char* message);

// Layout (layout.cpp), one state for place_string and one for scan_box.
struct Extents {
    double left = 0, right = 0, top = 0, cap = 0, half = 0, base = 0, bottom = 0;
};
struct Layout {
    std::vector<std::array<double, 2>> starts;  // one a character, then the end point
    std::vector<const CharHeader*> chars;       // the headers of the string's characters
    Extents extents;
    std::array<double, 2> reference{};          // continuous alignment: right and top extents
    double factor = 0;                          // height / cap line
    double expansion = 1;                       // as the layout used it
};
// Lays out n characters; an empty string has every extent 0. A path outside 0-3 puts every
// start at 0 and leaves the extents of the state's previous layout.
int get_char_starts(Layout& layout, const char* text, std::size_t n, FontSlot* slot, double height,
                    double spacing, double expansion, int path, char* message);
// What place_string and scan_box first do: load the font and lay the string out, an expansion
// of 0 counting as 1 and fonts 3726-3729 having theirs divided by 1.1.
int LayoutString(Layout& layout, const char* text, int font, double height, double spacing, double expansion,
                 int path, FontSlot** slot, char* message);
// Normal alignment (0) resolved for the path.
void ResolveNormalAlignment(int alignment[2], int path);
bool ValidHorizontal(int code);
bool ValidVertical(int code);
double HorizontalShift(int code, const Layout& layout, double continuousH);
double VerticalShift(int code, const Layout& layout, double continuousV);
// The direction of v; (0, 0) for a vector of no length.
std::array<double, 2> UnitVector(const double v[2]);
// Fit-box scales of the base and up vectors: 1 unless the text is larger than the box or the fit
// mode flag is set; a text width or height of 0 is left unscaled.
std::array<double, 2> FitScales(const Extents& extents, const double fit[2]);
double square(double value);

// One character's strokes (strokes.cpp).
struct CharTransform {
    double a, b, c, d;  // x' = a x + b y + offset x, y' = c x + d y + offset y
    double offset[2];
};
struct StrokeTarget {
    int mode;  // 0: filled figures one at a time; else a polygon set a character
    CGM* cgm;
    StrokeSlot line;
    StrokeSlot polygon;
    StrokeSetSlot polygonSet;
    void* client;
};
void transform(const CharTransform& m, double x, double y, double out[2]);
// Device length of an arc's radius given by its transformed end point and centre.
double get_pixel_radius(const double end[2], const double centre[2], const CGM* cgm);
// The intermediate points of an arc from the previous point to the stroke's end point, in whole
// font units, as x, y pairs; none when memory for them cannot be had.
void stroke_arc(const double previous[2], const Stroke& stroke, const CharTransform& m, const CGM* cgm,
                std::vector<double>& points);
// The ten points of a quadratic curve from the previous point to the stroke's end point; the
// number written to points (x, y pairs).
int stroke_quadbspline(const double previous[2], const Stroke& stroke, double points[20]);
int place_char(FontSlot* slot, int code, const CharTransform& m, const StrokeTarget& target, char* message);

}  // namespace cgm
