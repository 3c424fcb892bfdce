// Formats, filters and parameter-file handling not built yet: each fails honestly with the
// engine's configuration error instead of pretending to work. Entries leave this file as
// their real implementations land.
#include <string>

#include "core/messages.h"
#include "filters/filters.h"
#include "readers/readers.h"
#include "writers/writers.h"

namespace raster {
namespace {

[[noreturn]] void not_built(const char* what)
{
    rgb_status(kFatal, 17, "%s is not available in this build.", what);
    __builtin_unreachable();
}

template <const char* Name>
std::unique_ptr<RgbFilterState> missing_filter(RgbImages&)
{
    not_built(Name);
}

template <const char* Name>
std::unique_ptr<RgbInputDriver> missing_input()
{
    not_built(Name);
}

template <const char* Name>
std::unique_ptr<RgbOutputDriver> missing_output()
{
    not_built(Name);
}

#define PENDING_FILTER(name) \
    constexpr char name##_text[] = #name; \
    }  \
    const RgbFilter name = {#name, missing_filter<name##_text>}; \
    namespace {
#define PENDING_INPUT(name) \
    constexpr char name##_text[] = #name; \
    }  \
    std::unique_ptr<RgbInputDriver> name() { return missing_input<name##_text>(); } \
    namespace {
#define PENDING_OUTPUT(name) \
    constexpr char name##_text[] = #name; \
    }  \
    std::unique_ptr<RgbOutputDriver> name() { return missing_output<name##_text>(); } \
    namespace {

PENDING_OUTPUT(scanbuf_init_output)

}  // namespace

}  // namespace raster
