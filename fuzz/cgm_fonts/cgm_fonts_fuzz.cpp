// Fuzz target of the stroke-font catalogue. The first input byte picks which of its files the
// rest becomes (its value modulo 3): 0 the cache ".fonts.quick", 1 "font.aliases", 2 a font file.
// A cache is used only when its first line names the font directory, so a cache input whose first
// byte divided by 3 is even has that line replaced by the scratch directory's. The scratch
// directory is both $HOME and $YDNPRG and holds, besides, one font and an alias file of fixed
// contents, written before the input so that a cache input is not older than them. Then the
// catalogue is filled (from the cache or by a scan that rewrites it), font names are mapped
// through it (fixed names and the input's first bytes), and it is filled once more, from the
// cache that the first fill wrote. A font file is then measured and stroked by the text engine
// over a fixed string on every path and one past them, in both stroking modes; it is written
// under a number of its own each time, since the engine reads a font of one directory and number
// only once.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "cgm/fonts/font_format.h"
#include "cgm/fonts/fontdata.h"
#include "cgm/state/cgm.h"
#include "cgm/text/text.h"
#include "support/scratch.h"

namespace {

// Empties the scratch directory and writes the fixed files of the catalogue.
void Reset(bool aliases)
{
    const std::string& dir = fuzz::scratch_dir();
    setenv("HOME", dir.c_str(), 1);
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    std::string font(cgm::font_format::kStrokesOffset, '\0');
    font.replace(cgm::font_format::kNameOffset, 21, "Hershey:Simplex_Roman");
    fuzz::write_input("yfont15021.font", reinterpret_cast<const uint8_t*>(font.data()), font.size());
    if (aliases) {
        const std::string text = "Helvetica = Hershey:Simplex_Roman\nTimes-Roman = Hershey:Serif_Roman\n";
        fuzz::write_input("font.aliases", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
}

// Fills the catalogue and maps the fixed names and the input's own through it.
void Fill(const std::string& inputName)
{
    cgm::FONT_DATA fonts;
    char message[cgm::kFontMessageSize];
    cgm::GetFontData(&fonts, message);
    static const std::string kLong(511, 'H');
    for (const char* name : {"Helvetica", "Times-Roman", "Hershey:Serif_Roman", "NBS Hershey:Cartographic_Roman",
                             "", kLong.c_str(), inputName.c_str()})
        cgm::ReconcileFont(&fonts, name);
    cgm::FreeFontData(&fonts);
}

int Stroke(float*, int, cgm::CGM*, void*) { return 0; }
int StrokeSet(float*, int, int*, cgm::CGM*, void*) { return 0; }

// The font's box and strokes. The device scale keeps a hostile font's arcs (radii of up to 2^31
// font units) to a few hundred points each, so that the time goes to the parsing.
void Text(int font)
{
    static const char kText[] = "Hg ,.(0)|~\x7f\xb5";
    static cgm::CGM state{};
    state.xform.xScale = 1e-5;
    char message[cgm::kTextMessageSize];
    const double up[2] = {0, 1}, fit[2] = {30, 5};
    for (int path = 0; path < 5; ++path) {
        int alignment[2] = {0, 0};
        double position[2] = {1, 2}, corners[4][2], sx, sy;
        const double base[2] = {1, double(path)};
        if (cgm::scan_box(kText, font, 10, alignment, position, 0.1, 1.5, base, up, path, fit, 0.5, 0.5, corners,
                          &sx, &sy, message))
            return;
        for (int mode = 0; mode < 2; ++mode)
            cgm::place_string(kText, mode, font, 10, alignment, position, 0.1, 1.5, base, up, path, fit, 0.5, 0.5,
                              &state, Stroke, Stroke, StrokeSet, message, nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const int kind = data[0] % 3;
    Reset(kind != 1);
    static int fontInputs = 0;
    const int font = 30000 + fontInputs % 1000;
    const std::string fontFile = "yfont" + std::to_string(font) + ".font";
    const char* const files[] = {".fonts.quick", "font.aliases", fontFile.c_str()};
    if (kind == 0 && data[0] / 3 % 2 == 0) {
        const auto* end = data + size;
        const auto* rest = std::find(data + 1, end, uint8_t('\n'));
        std::string cache = cgm::CacheHeading(fuzz::scratch_dir());
        cache.append(rest, end);
        fuzz::write_input(files[0], reinterpret_cast<const uint8_t*>(cache.data()), cache.size());
    } else {
        fuzz::write_input(files[kind], data + 1, size - 1);
    }
    const std::string name(reinterpret_cast<const char*>(data + 1), std::min<size_t>(size - 1, 600));
    Fill(name);
    Fill(name);
    if (kind == 2) {
        ++fontInputs;
        Text(font);
    }
    return 0;
}
