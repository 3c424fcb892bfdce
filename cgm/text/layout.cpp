// Laying a string out: the start of every character in text units (base line at y = 0), the
// text's extents, and the alignment and fit rules that place_string and scan_box share.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cgm/text/engine.h"
#include "cgm/text/text.h"

namespace cgm {
namespace {

constexpr double kKernUnit = 162.63;  // font units of one kerning step
constexpr std::int8_t kNoKerning[4] = {0, 0, 0, 0};

int GlobalNistFlag = 0;

double Advance(const CharHeader& c) { return double(c.width[0]) + c.width[1] + c.width[2]; }

// Kerning of a character followed in reading order by a character with the left profile.
int Kern(const std::int8_t right[4], const std::int8_t left[4])
{
    int kern = right[0] + left[0];
    for (int z = 1; z < 4; ++z) kern = std::min(kern, right[z] + left[z]);
    return kern;
}

// The lines of the font as a layout uses them: a cap line of 0 is the top line, a half line of
// 0 half the top line.
struct Lines {
    double top, bottom, cap, half;
};

Lines LinesOf(const FontHeader& h)
{
    return {double(h.top), double(h.bottom), double(h.cap ? h.cap : h.top), double(h.half ? h.half : h.top / 2)};
}

void Horizontal(Layout& layout, const Lines& lines, double spacing, double expansion, bool leftwards)
{
    auto& s = layout.starts;
    const auto& chars = layout.chars;
    const std::size_t n = chars.size();
    const double f = layout.factor, step = (1 + spacing) * f * expansion;
    // Every character has the font's lines, so the extents grow from their start values once.
    Extents& x = layout.extents;
    x = Extents{};
    x.top = std::max(-10000.0, lines.top * f);
    x.cap = std::max(-10000.0, lines.cap * f);
    x.half = std::max(-10000.0, lines.half * f);
    x.bottom = std::min(10000.0, lines.bottom * f);
    if (!leftwards) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::int8_t* nextLeft = i + 1 < n ? chars[i + 1]->leftKerning : kNoKerning;
            const int kern = Kern(chars[i]->rightKerning, nextLeft);
            s[i + 1] = {s[i][0] + (Advance(*chars[i]) - kern * kKernUnit) * step, 0};
        }
        x.right = s[n][0];
        return;
    }
    x.right = chars[0]->width[0] * f;
    for (std::size_t i = 1; i < n; ++i) {
        const int kern = Kern(chars[i]->rightKerning, chars[i - 1]->leftKerning);
        s[i] = {s[i - 1][0] - (Advance(*chars[i]) - kern * kKernUnit) * step, 0};
    }
    x.left = s[n - 1][0];
    s[n] = s[n - 1];
}

// Characters centred on the vertical axis, one under (or over) the other.
void Vertical(Layout& layout, const Lines& lines, double spacing, double expansion, bool up)
{
    auto& s = layout.starts;
    const auto& chars = layout.chars;
    const std::size_t n = chars.size();
    const double f = layout.factor;
    Extents& x = layout.extents;
    x = Extents{};
    x.left = 1e7;
    x.right = -1e7;
    for (std::size_t i = 0; i < n; ++i) {
        s[i][0] = -(Advance(*chars[i]) * f * expansion) / 2;
        if (s[i][0] < x.left) {
            x.left = s[i][0];
            x.right = -s[i][0];
        }
    }
    const double pitch = (up ? lines.top - lines.bottom : lines.bottom - lines.top) * (1 + spacing) * f;
    for (std::size_t i = 1; i < n; ++i) s[i][1] = s[i - 1][1] + pitch;
    const double last = s[n - 1][1];
    if (up) {
        x.bottom = lines.bottom * f;
        x.top = last + lines.top * f;
        x.cap = last + lines.cap * f;
    } else {
        x.top = lines.top * f;
        x.cap = lines.cap * f;
        x.base = last;
        x.bottom = last + lines.bottom * f;
    }
    x.half = last / 2 + lines.half * f;
    s[n] = s[n - 1];
}

}  // namespace

int get_char_starts(Layout& layout, const char* text, std::size_t n, FontSlot* slot, double height,
                    double spacing, double expansion, int path, char* message)
{
    const Lines lines = LinesOf(slot->head);
    layout.chars.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        if (get_char_header(slot, static_cast<unsigned char>(text[i]), &layout.chars[i], message)) return 1;
    layout.starts.assign(n + 1, {0, 0});
    layout.factor = height / lines.cap;
    if (n == 0) {
        layout.extents = Extents{};
        layout.reference = {0, 0};
        return 0;
    }
    switch (path) {
    case 0:
    case 1: Horizontal(layout, lines, spacing, expansion, path == 1); break;
    case 2:
    case 3: Vertical(layout, lines, spacing, expansion, path == 2); break;
    default: return 0;
    }
    layout.reference = {layout.extents.right, layout.extents.top};
    return 0;
}

int LayoutString(Layout& layout, const char* text, int font, double height, double spacing, double expansion,
                 int path, FontSlot** slot, char* message)
{
    layout.expansion = expansion == 0 ? 1.0 : expansion;
    if (font >= 3726 && font <= 3729) layout.expansion /= 1.1;
    if (const int status = get_font_head(font, slot, message)) return status;
    return get_char_starts(layout, text, std::strlen(text), *slot, height, spacing, layout.expansion, path, message);
}

void ResolveNormalAlignment(int alignment[2], int path)
{
    if (alignment[0] == 0) alignment[0] = path == 0 ? 1 : path == 1 ? 3 : 2;
    if (alignment[1] == 0) alignment[1] = path == 3 ? 1 : 4;
}

bool ValidHorizontal(int code) { return code >= 1 && code <= 4; }

bool ValidVertical(int code) { return code >= 1 && code <= 7; }

double HorizontalShift(int code, const Layout& layout, double continuousH)
{
    const Extents& x = layout.extents;
    switch (code) {
    case 2: return (x.left + x.right) / 2;
    case 3: return x.right;
    case 4: return layout.reference[0] * continuousH;
    default: return x.left;
    }
}

double VerticalShift(int code, const Layout& layout, double continuousV)
{
    const Extents& x = layout.extents;
    switch (code) {
    case 1: return x.top;
    case 2: return x.cap;
    case 3: return x.half;
    case 5: return x.bottom;
    case 6: return layout.reference[1] * continuousV;
    case 7: return (x.base + x.cap) / 2;
    default: return x.base;
    }
}

std::array<double, 2> UnitVector(const double v[2])
{
    // A vector of no length (a metafile's degenerate character orientation) has no direction:
    // the text collapses along it instead of turning every point into NaN.
    const double length = std::sqrt(square(v[0]) + square(v[1]));
    if (length == 0) return {0, 0};
    return {v[0] / length, v[1] / length};
}

std::array<double, 2> FitScales(const Extents& extents, const double fit[2])
{
    std::array<double, 2> scales{1.0, 1.0};
    const double width = extents.right - extents.left;
    const double height = extents.cap - extents.base;
    if (width != 0 && (width > fit[0] || GlobalNistFlag)) scales[0] = fit[0] / width;
    if (height != 0 && (height > fit[1] || GlobalNistFlag)) scales[1] = fit[1] / height;
    return scales;
}

double square(double value) { return value * value; }

void setNistFlag(int flag) { GlobalNistFlag = flag; }

}  // namespace cgm
