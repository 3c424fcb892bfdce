// Delimiter and metafile descriptor elements (classes 0 and 1).
#include <vector>

#include "elements.h"
#include "kit.h"
#include "params.h"

namespace cgm {
namespace {

// The values the integer, index, colour and colour index precision elements accept.
constexpr std::initializer_list<int> kPrecisions = {8, 16, 24, 32};

// The form and the two widths of REAL PRECISION and VDC REAL PRECISION by precision index.
bool RealPrecisionParams(int code, int out[3])
{
    // Rows are indexed by code - 1: code 2 gives form 0 with widths 12 and 52, and code 3 gives
    // form 1 with 16 and 16.
    static const int kForms[4][3] = {{0, 9, 23}, {0, 12, 52}, {1, 16, 16}, {1, 32, 32}};
    if (code < 1 || code > 4) return false;
    for (int i = 0; i < 3; ++i) out[i] = kForms[code - 1][i];
    return true;
}

// A precision element (one integer) whose value the context records once written.
int PrecisionElement(int id, int precision, std::initializer_list<int> allowed, const char* refusal, int& field,
                     Context& c, char* message)
{
    // The check short-circuits, so a refused precision writes nothing; the write is an argument of
    // Then, so it runs before Then can store precision in field.
    return CheckOneOf(precision, allowed, refusal, message) &&
           Then(Params(c, message).integer(precision).write(1, id), field, precision);
}

}  // namespace

// Class and id come from the caller, so both real-precision elements can share it; the code is
// what gets recorded, not the widths.
int RealPrecisionElement(int element_class, int id, int code, int& field, Context& c, char* message)
{
    int p[3];
    if (!RealPrecisionParams(code, p)) return Fail(message, "Invalid Real Precision Code: %d\n", code);
    return Then(Params(c, message).enumerated(p[0]).integer(p[1]).integer(p[2]).write(element_class, id), field,
                code);
}

int yNoopId(int n, Context& c, char* message)
{
    // A negative n gives an element with no padding bytes rather than a failure.
    return Params(c, message).zeros(n > 0 ? size_t(n) : 0).write(0, 0);
}

int yBeginMetafile(const char* name, Context& c, char* message)
{
    return Params(c, message).string(name).write(0, 1);
}

int yEndMetafile(Context& c, char* message)
{
    return Params(c, message).write(0, 2);
}

int yBeginPicture(const char* name, Context& c, char* message)
{
    return Params(c, message).string(name).write(0, 3);
}

int yBeginPictureBody(Context& c, char* message)
{
    return Params(c, message).write(0, 4);
}

int yEndPicture(Context& c, char* message)
{
    return Params(c, message).write(0, 5);
}

int yVersion(Context& c, char* message)
{
    // The version written is always 1.
    return Params(c, message).integer(1).write(1, 1);
}

int yDescription(const char* text, Context& c, char* message)
{
    return Params(c, message).string(text).write(1, 2);
}

int yVdcType(int type, Context& c, char* message)
{
    // Only 0 and 1 pass; anything else fails with nothing written.
    return Check(type, 0, 1, "Invalid VdcType: %d\n", message) &&
           Then(Params(c, message).enumerated(type).write(1, 3), c.vdc_type, type);
}

int yIntegerPrecision(int precision, Context& c, char* message)
{
    // The element itself is encoded at the precision in force before it.
    return PrecisionElement(4, precision, kPrecisions, "Invalid Integer Precision: %d\n", c.integer_precision, c,
                            message);
}

int yRealPrecision(int code, Context& c, char* message)
{
    return RealPrecisionElement(1, 5, code, c.real_precision, c, message);
}

int yIndexPrecision(int precision, Context& c, char* message)
{
    return PrecisionElement(6, precision, kPrecisions, "Invalid Index Precision: %d\n", c.index_precision, c,
                            message);
}

int yColorPrecision(int precision, Context& c, char* message)
{
    return PrecisionElement(7, precision, kPrecisions, "Invalid Color Precision: %d\n", c.colour_precision, c,
                            message);
}

int yColorIndexPrecision(int precision, Context& c, char* message)
{
    return PrecisionElement(8, precision, kPrecisions, "Invalid Color Index Precision: %d\n",
                            c.colour_index_precision, c, message);
}

int yMaxColorIndex(int n, Context& c, char* message)
{
    // n goes out at the colour index precision in force, not the integer precision, and is not
    // range-checked here.
    return Then(Params(c, message).ints(&n, 1, c.colour_index_precision).write(1, 9), c.max_colour_index, n);
}

int yColorValueExtent(const std::array<int, 6>& extent, Context& c, char* message)
{
    // The six ints are written as two colours of three values, in the order given; the context's
    // default is 0, 0, 0 then 255, 255, 255.
    if (!Params(c, message).direct(extent.data(), 2).write(1, 10)) return 0;
    // The context copy changes only after the write succeeded.
    for (int i = 0; i < 6; ++i) c.colour_value_extent[i] = extent[size_t(i)];
    return 1;
}

int yMetafileElementsList(int drawing_set, int drawing_plus_control_set, std::span<const int> pairs, Context& c,
                          char* message)
{
    // The named sets are the pair (-1, 0) or (-1, 1). Pairs go at integer precision.
    static const int kDrawing[2] = {-1, 0}, kDrawingPlusControl[2] = {-1, 1};
    // drawing_plus_control_set takes priority over drawing_set; otherwise an odd trailing int in
    // pairs is dropped, so five ints give two pairs.
    std::span<const int> list = drawing_plus_control_set ? std::span<const int>(kDrawingPlusControl)
                                : drawing_set            ? std::span<const int>(kDrawing)
                                                         : pairs.first(pairs.size() / 2 * 2);
    // The number of elements listed comes first, then each class and id.
    return Params(c, message)
        .integer(int(list.size() / 2))
        .ints(list.data(), int(list.size()), c.integer_precision)
        .write(1, 11);
}

int yMetafileDefaultsReplacement(int open, Context& c, char* message)
{
    FILE* f = c.stream;
    if (!f) return Fail(message, "Output file is not open");
    unsigned char words[4];
    // Opening writes the header with length code 31 and a zero long-form word, whose offset is
    // remembered.
    if (open) {
        // The header in long form and a length placeholder, filled in when the list closes.
        MakeClassElementOctets(1, 12, 31, words);
        MakeExtendedHeader(0, 0, words + 2);
        const long position = std::ftell(f);
        if (position < 0) return Fail(message, "Could not find the output file position");
        if (!WriteVerify(words, 4, f, message)) return 0;
        // position + 2 is the placeholder's offset and is at least 2, so 0 is free to mean that no
        // list is open.
        c.defaults_position = position + 2;
        return 1;
    }
    if (c.defaults_position <= 0) return Fail(message, "No Metafile Defaults Replacement is open\n");
    const long end = std::ftell(f);
    if (end < 0) return Fail(message, "Could not find the output file position");
    // The length counts only what follows the placeholder word: the elements written since the
    // list opened.
    const long length = end - c.defaults_position - 2;
    // The list is one partition: its length word has no room for more than 32767 bytes.
    if (length > 32767) return Fail(message, "Metafile Defaults Replacement of %ld bytes exceeds 32767\n", length);
    MakeExtendedHeader(0, int(length), words);
    // The file position is restored afterwards, so later elements are appended after the list.
    if (std::fseek(f, c.defaults_position, SEEK_SET) != 0)
        return Fail(message, "Could not seek to offset %ld of the output file", c.defaults_position);
    if (!WriteVerify(words, 2, f, message)) return 0;
    if (std::fseek(f, end, SEEK_SET) != 0) return Fail(message, "Could not seek to offset %ld of the output file", end);
    c.defaults_position = 0;
    return 1;
}

int yFontList(std::span<const char* const> names, Context& c, char* message)
{
    Params p(c, message);
    // Each name becomes one string parameter; an empty list writes an element with no parameters.
    for (const char* name : names) p.string(name);
    return p.write(1, 13);
}

int yCharacterSetList(std::span<const int> types, std::span<const char* const> names, Context& c, char* message)
{
    // Mismatched lists fail before anything is encoded.
    if (types.size() != names.size())
        return Fail(message, "Character set list of %zu types and %zu names\n", types.size(), names.size());
    Params p(c, message);
    // Each set is written as an enumerated type followed by its name.
    for (size_t i = 0; i < types.size(); ++i) p.enumerated(types[i]).string(names[i]);
    return p.write(1, 14);
}

int yCharacterCodingAnnouncer(int announcer, Context& c, char* message)
{
    // The announcer is written as given, with no range check.
    return Params(c, message).enumerated(announcer).write(1, 15);
}

}  // namespace cgm
