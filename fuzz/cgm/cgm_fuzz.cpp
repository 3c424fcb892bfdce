// Fuzz target of the CGM interpreter: ScanCgm reads the input as a metafile from its first
// element to END METAFILE (counting the primitives first for odd-sized inputs) with every slot of
// the callback table filled by the tests' recording table, then redraws the whole picture and its
// lower-left quarter from the display list. The text slot also strokes the string through the
// stroke text engine with the shipped fonts, copied into the scratch directory ($YDNPRG). A scan
// or redraw gives at most 100 progress reports.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cgm/display/gpe.h"
#include "cgm/display/hash.h"
#include "cgm/display/redraw.h"
#include "cgm/fonts/fontdata.h"
#include "cgm/stream/scan.h"
#include "recorder.h"
#include "support/scratch.h"
#include "stroke_text.h"

namespace {

// Progress reports of the last scan or redraw, checked and forgotten.
void CheckReports(cgm_test::Recorder& recorder)
{
    int reports = 0;
    for (const cgm_test::RecordedCall& call : recorder.calls) {
        if (call.slot != cgm::kStatusSlot) continue;
        if (++reports > 100 || call.count < 1 || call.count > 100) std::abort();
    }
    recorder.calls.clear();
}

// The catalogue of the shipped fonts, made once in the scratch directory.
cgm::FONT_DATA* Fonts()
{
    static cgm::FONT_DATA fonts;
    static const bool ready = [] {
        fuzz::copy_into_scratch(FUZZ_FONT_DIR);
        setenv("HOME", fuzz::scratch_dir().c_str(), 1);
        char message[cgm::kFontMessageSize];
        return cgm::GetFontData(&fonts, message) == 0;
    }();
    if (!ready) std::abort();
    return &fonts;
}

cgm::TextSlot recordText;

// The recording table's text slot, then the string stroked through the table's slots 18-20.
int Text(cgm::TEXT_ATTRIBUTES* text, cgm::DATA* data, cgm::CGM* cgm, cgm::render_struct* table, void* client)
{
    recordText(text, data, cgm, table, client);
    return cgm_test::StrokeText(text, data, cgm, table, client);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const auto work = std::make_unique<cgm::DATA>();
    static cgm::HashTables hash;
    const std::string path = fuzz::write_input("input.cgm", data, size);
    cgm::CGM state{};
    cgm::VIEWPORT viewport{{0, 0, 1000, 800}, 1000, 800, 1, 2, 1, 0};
    cgm_test::Recorder recorder;
    cgm::render_struct render = recorder.table();
    recordText = render.text;
    render.text = Text;
    float extent[4];
    char message[cgm::kMessageSize];
    cgm::GPE* gpes = nullptr;
    int count = 0;
    const int status = cgm::ScanCgm(path.c_str(), message, &gpes, &count, work.get(), &state, &hash, &viewport, Fonts(),
                                    nullptr, extent, &render, nullptr, 0, nullptr, static_cast<int>(size % 2), &recorder);
    if (strnlen(message, sizeof message) == sizeof message) std::abort();  // no terminating NUL
    CheckReports(recorder);
    if (status == 0) {
        const float quarter[4] = {extent[0], extent[1], (extent[0] + extent[2]) / 2, (extent[1] + extent[3]) / 2};
        for (const float* window : {static_cast<const float*>(extent), quarter}) {
            cgm::ReScanCgm(path.c_str(), gpes, count, work.get(), &state, window, &viewport, &render, nullptr, 0, message,
                           nullptr, 0, &hash, &recorder);
            if (strnlen(message, sizeof message) == sizeof message) std::abort();
            CheckReports(recorder);
        }
    }
    cgm::FreeAllMemory(&hash, &state, gpes, count);
    return 0;
}
