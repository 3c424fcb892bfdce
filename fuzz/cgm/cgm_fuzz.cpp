// Fuzz target of the CGM interpreter: ScanCgm reads the input as a metafile from its first
// element to END METAFILE (counting the primitives first for odd-sized inputs), with a status
// callback that checks there are at most 100 progress reports.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cgm/display/gpe.h"
#include "cgm/display/hash.h"
#include "cgm/stream/scan.h"
#include "support/scratch.h"

namespace {

int Status(int percent, void* client)
{
    auto* reports = static_cast<int*>(client);
    if (++*reports > 100 || percent < 1 || percent > 100) std::abort();
    return 0;
}

int Background(double[4], cgm::COLOR*, cgm::XFORM*, void*) { return 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const auto work = std::make_unique<cgm::DATA>();
    const std::string path = fuzz::write_input("input.cgm", data, size);
    cgm::CGM state{};
    cgm::VIEWPORT viewport{{0, 0, 1000, 800}, 1000, 800, 1, -1, 1, 0};
    cgm::render_struct render{};
    render.status = Status;
    render.background = Background;
    float extent[4];
    char message[cgm::kMessageSize];
    static cgm::HashTables hash;
    cgm::GPE* gpes = nullptr;
    int count = 0, reports = 0;
    cgm::ScanCgm(path.c_str(), message, &gpes, &count, work.get(), &state, &hash, &viewport, nullptr, nullptr,
                 extent, &render, nullptr, 0, nullptr, static_cast<int>(size % 2), &reports);
    cgm::FreeAllMemory(&hash, &state, gpes, count);
    if (strnlen(message, sizeof message) == sizeof message) std::abort();  // no terminating NUL
    return 0;
}
