#pragma once
// Shared by the text engine tests: a byte builder of stroke font files, a fixture whose font
// directory holds the fonts a test writes, and callbacks that record the figures they receive.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cgm/fonts/font_format.h"
#include "cgm/fonts/ytxtutil.h"
#include "cgm/text/text.h"
#include "fonts_test_support.h"

namespace text_test {

namespace ff = cgm::font_format;

struct StrokeRecord {
    int x, y;
    int pen;   // 0 moves
    int kind;  // -2 centre line, 1 / -1 arcs, 4 quadratic curve, else straight
    int parameter[2] = {0, 0};
};

struct Glyph {
    int code;
    std::array<int, 3> width;
    std::vector<StrokeRecord> strokes;
    std::array<int, 4> leftKerning{};
    std::array<int, 4> rightKerning{};
};

// A font of the engine's test text: top line 3000, bottom -1000, cap 2000, half 1000. At a
// height of 20 one font unit is 0.01.
struct FontSpec {
    int top = 3000;
    int bottom = -1000;
    int halfReference = 0;
    int cap = 2000;
    std::vector<Glyph> glyphs;
};

inline void Put16(std::string& bytes, std::size_t at, int value)
{
    const auto v = static_cast<std::uint16_t>(value);
    bytes[at] = char(v & 0xff);
    bytes[at + 1] = char(v >> 8);
}

inline void Put32(std::string& bytes, std::size_t at, std::int64_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((v >> (8 * i)) & 0xff);
}

inline std::size_t HeaderAt(int code) { return ff::kCharHeadersOffset + std::size_t(code) * ff::kCharHeaderSize; }

// The file's bytes, little-endian, the stroke records after the name in glyph order.
inline std::string BuildFont(const FontSpec& spec)
{
    std::string bytes = fonts_test::FontBytes("Test");
    Put16(bytes, ff::kTopLine, spec.top);
    Put16(bytes, ff::kBottomLine, spec.bottom);
    Put16(bytes, ff::kHalfReference, spec.halfReference);
    Put16(bytes, ff::kCapLine, spec.cap);
    for (const Glyph& g : spec.glyphs) {
        const std::size_t h = HeaderAt(g.code);
        for (int i = 0; i < 3; ++i) Put16(bytes, h + ff::kWidthParts + 2 * i, g.width[i]);
        for (int z = 0; z < 4; ++z) {
            bytes[h + ff::kLeftKerning + z] = char(g.leftKerning[z]);
            bytes[h + ff::kRightKerning + z] = char(g.rightKerning[z]);
        }
        if (g.strokes.empty()) continue;
        Put16(bytes, h + ff::kStrokeCount, int(g.strokes.size()));
        Put32(bytes, h + ff::kStrokeOffset, std::int64_t(bytes.size()));
        for (const StrokeRecord& s : g.strokes) {
            const std::size_t at = bytes.size();
            bytes.resize(at + ff::kStrokeSize, '\0');
            Put16(bytes, at + ff::kStrokeX, s.x);
            Put16(bytes, at + ff::kStrokeY, s.y);
            Put16(bytes, at + ff::kStrokePen, s.pen);
            Put16(bytes, at + ff::kStrokeKind, s.kind);
            Put32(bytes, at + ff::kStrokeParam1, s.parameter[0]);
            Put32(bytes, at + ff::kStrokeParam2, s.parameter[1]);
        }
    }
    return bytes;
}

// 'A': advance 1000 (600 + 200 + 200), one centre line from (0, 0) to (1000, 2000).
inline Glyph LetterA() { return {'A', {600, 200, 200}, {{0, 0, 0, -2}, {1000, 2000, 1, -2}}}; }

// A figure handed to a callback: its slot (line 18, polygon 19, polygon set 20) and points.
struct Figure {
    int slot;
    std::vector<float> points;
    std::vector<int> counts;  // polygon set: the counts up to and with the closing 0
};

struct Figures {
    std::vector<Figure> figures;

    static int Line(float* p, int n, cgm::CGM*, void* client) { return Add(client, cgm::kStrokeLineSlot, p, n); }
    static int Polygon(float* p, int n, cgm::CGM*, void* client)
    {
        return Add(client, cgm::kStrokeFigureSlot, p, n);
    }
    static int PolygonSet(float* p, int n, int* counts, cgm::CGM*, void* client)
    {
        Add(client, cgm::kStrokeFigureSetSlot, p, n);
        auto& list = static_cast<Figures*>(client)->figures.back().counts;
        for (int k = 0;; ++k) {
            list.push_back(counts[k]);
            if (counts[k] == 0) break;
        }
        return 0;
    }

private:
    static int Add(void* client, int slot, const float* p, int n)
    {
        static_cast<Figures*>(client)->figures.push_back({slot, std::vector<float>(p, p + 2 * n), {}});
        return 0;
    }
};

// A text drawn or measured from the origin along (1, 0) and (0, 1), unless a test says otherwise.
struct Text {
    std::string text;
    int font = 100;
    double height = 20;
    std::array<int, 2> alignment{1, 4};
    std::array<double, 2> position{0, 0};
    double spacing = 0;
    double expansion = 1;
    std::array<double, 2> base{1, 0};
    std::array<double, 2> up{0, 1};
    int path = 0;
    std::array<double, 2> fit{0, 0};
    double continuousH = 0;
    double continuousV = 0;
};

struct Box {
    int status = -1;
    std::string message;
    std::array<int, 2> alignment{};
    double corners[4][2] = {};
    std::array<double, 2> end{};
    double fitScale[2] = {-1, -1};
};

inline Box Measure(Text t)
{
    Box box;
    char message[cgm::kTextMessageSize] = "";
    box.end = t.position;
    box.status = cgm::scan_box(t.text.c_str(), t.font, t.height, t.alignment.data(), box.end.data(), t.spacing,
                               t.expansion, t.base.data(), t.up.data(), t.path, t.fit.data(), t.continuousH,
                               t.continuousV, box.corners, &box.fitScale[0], &box.fitScale[1], message);
    box.message = message;
    box.alignment = t.alignment;
    return box;
}

struct Drawn {
    int status = -1;
    std::string message;
    std::array<int, 2> alignment{};
    std::vector<Figure> figures;
};

inline Drawn Draw(Text t, int mode = 0, cgm::CGM* cgm = nullptr)
{
    Figures figures;
    char message[cgm::kTextMessageSize] = "";
    const int status = cgm::place_string(t.text.c_str(), mode, t.font, t.height, t.alignment.data(), t.position.data(),
                                         t.spacing, t.expansion, t.base.data(), t.up.data(), t.path, t.fit.data(),
                                         t.continuousH, t.continuousV, cgm, Figures::Line, Figures::Polygon,
                                         Figures::PolygonSet, message, &figures);
    return {status, message, t.alignment, figures.figures};
}

// A font directory of the test's own, which the engine reads its fonts from.
class TextFonts : public fonts_test::FontDirs {
protected:
    void SetUp() override
    {
        FontDirs::SetUp();
        cgm::set_fontlib(prg_.c_str());
    }
    void TearDown() override
    {
        cgm::set_fontlib("");
        FontDirs::TearDown();
    }
    void Install(int number, const FontSpec& spec) const
    {
        fonts_test::WriteFile(prg_ + "yfont" + std::to_string(number) + ".font", BuildFont(spec));
    }
};

}  // namespace text_test
