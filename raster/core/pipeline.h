#pragma once
// Passes of scan-line filters between an input and an output driver.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drivers.h"
#include "image.h"

namespace raster {

struct RgbOptions;

struct RgbImages {
    RgbOptions* options = nullptr;
    RgbImage* in = nullptr;
    RgbImage* out = nullptr;
    const void* arg = nullptr;  // per-instance parameter, such as a convolution record
};

// The scans a filter passes on for one incoming scan; preset to the incoming scan alone.
struct RgbEmitted {
    uint8_t* const* scans;
    uint32_t count;
};

// State of one filter instance. Scans it emits from its own buffers stay valid until its
// next call: the output consumes each one before the filter is called again.
class RgbFilterState {
public:
    virtual ~RgbFilterState() = default;
    // Returns 0 to pass on what was emitted, non-zero to drop the scan.
    virtual int scan(RgbImages& images, uint8_t* scan, RgbEmitted& emitted) = 0;
    virtual void close(RgbImages&) {}
};

// A filter template: its init may change the output image and returns the instance's state.
struct RgbFilter {
    const char* name;
    std::unique_ptr<RgbFilterState> (*init)(RgbImages& images);
};

struct RgbFilterInstance {
    const RgbFilter* filter;
    RgbImages images;
    std::unique_ptr<RgbFilterState> state;
};

struct RgbPass {
    RgbInputInit input_init = nullptr;
    RgbOutputInit output_init = nullptr;
    std::unique_ptr<RgbInputDriver> input;
    std::unique_ptr<RgbOutputDriver> output;
    RgbImages images;
    std::string description;
    std::vector<std::unique_ptr<RgbFilterInstance>> filters;  // chain order
    std::vector<std::unique_ptr<RgbImage>> image_store;       // every image this pass's chain uses
};

struct RgbPassList {
    std::vector<std::unique_ptr<RgbPass>> passes;
    uint32_t final_scans = 0;
    uint32_t final_pixels = 0;
};

void add_filter(RgbPass* pass, const RgbFilter* filter, bool at_front, const void* arg = nullptr);
RgbPass* rgb_add_pass(RgbPassList* list, RgbOptions* options);
void rgb_init_passes(RgbPassList* list);
void rgb_open_pass(RgbPass* pass);
void rgb_close_pass(RgbPass* pass, uint32_t* scans, uint32_t* pixels);
void process_scan(RgbPass* pass, size_t filter, uint8_t* scan);
void rgb_execute_pass(RgbPass* pass, uint32_t* scans, uint32_t* pixels);
void rgb_execute_passes(RgbPassList* list);

// The pass builder.
void rgb_configure_passes(RgbPassList* list, RgbOptions* options);
void configure_options(RgbOptions* options, const RgbImage& image);
void add_shear_passes(RgbPassList* list, RgbPass** last, RgbOptions* options);
void configure_orientation_options(RgbOptions* options, int orientation, int flag);

}  // namespace raster
