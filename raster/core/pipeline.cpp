/*
 * Builds and runs passes. Each pass reads scans from an input driver, sends each one through its
 * chain of filter instances and hands what comes out to an output driver. Every image a chain uses
 * is owned by its pass's image_store. Neighbouring filters share one image object: the out of one
 * is the in of the next. A pass must be opened before scans are pushed and closed afterwards, and
 * rgb_execute_pass does the three steps in that order.
 */
#include "pipeline.h"

#include <cstdio>

#include "messages.h"
#include "options.h"
#include "filters/filters.h"
#include "writers/writers.h"

namespace raster {
namespace {

// The image is held by a unique_ptr in the pass, so the returned pointer stays valid while the
// vector grows.
RgbImage* new_image(RgbPass* pass)
{
    pass->image_store.push_back(std::make_unique<RgbImage>());
    return pass->image_store.back().get();
}

}  // namespace

void rgb_init_passes(RgbPassList* list)
{
    *list = RgbPassList{};
}

RgbPass* rgb_add_pass(RgbPassList* list, RgbOptions* options)
{
    auto pass = std::make_unique<RgbPass>();
    pass->images.options = options;
    pass->images.in = new_image(pass.get());
    // Only the input image is initialised here; the output image gets its contents when the pass
    // is opened.
    rgb_init_image(pass->images.in);
    pass->images.out = new_image(pass.get());
    list->passes.push_back(std::move(pass));
    return list->passes.back().get();
}

void add_filter(RgbPass* pass, const RgbFilter* filter, bool at_front, const void* arg)
{
    auto instance = std::make_unique<RgbFilterInstance>();
    instance->filter = filter;
    instance->images.options = pass->images.options;
    instance->images.arg = arg;
    // The first filter reads and writes the pass's own images directly, so it needs no
    // intermediate image.
    if (pass->filters.empty()) {
        instance->images.in = pass->images.in;
        instance->images.out = pass->images.out;
        pass->filters.push_back(std::move(instance));
        return;
    }
    RgbImage* image = new_image(pass);
    if (at_front) {
        instance->images.in = pass->images.in;
        instance->images.out = image;
        pass->filters.front()->images.in = image;
        pass->filters.insert(pass->filters.begin(), std::move(instance));
    } else {
        instance->images.in = pass->images.out;
        instance->images.out = image;
        pass->images.out = image;
        pass->filters.push_back(std::move(instance));
    }
}

void rgb_open_pass(RgbPass* pass)
{
    RgbOptions& options = *pass->images.options;
    // The input is opened only once, even if the pass is opened again.
    if (!pass->input) {
        pass->input = pass->input_init();
        if (pass->input->open(options, *pass->images.in) != 0) rgb_status(kFatal, 18, nullptr);
    }

    const RgbImage& in = *pass->images.in;
    const bool interleaved_rgb = in.scan_layout == kInterleaved && in.colour_model == kRgb;
#ifdef YDN_VIEWER_BUILD
    const bool tiff_output = pass->output_init == tiff_init_output;
#else
    const bool tiff_output = false;
#endif
    // Outside the TIFF case, interleaved RGB input always gets the separate filter at the front.
    // For TIFF it gets it only when other filters exist, and combine is appended when the input is
    // planar or any filter is present, the separate filter just added included.
    if (!tiff_output) {
        if (interleaved_rgb) add_filter(pass, &separate_filter, true);
    } else {
        if (interleaved_rgb && !pass->filters.empty()) add_filter(pass, &separate_filter, true);
        if (in.scan_layout == kPlanes || !pass->filters.empty()) add_filter(pass, &combine_filter, false);
    }

    *pass->images.out = *pass->images.in;
    // In chain order, each out starts as a copy of its in before init may change it, so each
    // filter sees the image its predecessor's init left; the output then opens with the last one.
    for (auto& f : pass->filters) {
        *f->images.out = *f->images.in;
        f->state = f->filter->init(f->images);
    }

    pass->output = pass->output_init();
    if (pass->output->open(options, *pass->images.out) != 0) rgb_status(kFatal, 19, nullptr);
}

void process_scan(RgbPass* pass, size_t index, uint8_t* scan)
{
    // Past the last filter the scan goes to the output driver.
    if (index == pass->filters.size()) {
        if (pass->output->put_scan(*pass->images.options, *pass->images.out, scan) != 0)
            rgb_status(kFatal, 23, nullptr);
        return;
    }
    RgbFilterInstance& f = *pass->filters[index];
    uint8_t* const single[1] = {scan};
    // Preset to the incoming scan, so a filter that leaves emitted alone passes that scan on, and
    // an instance without state passes every scan through.
    RgbEmitted emitted{single, 1};
    if (f.state && f.state->scan(f.images, scan, emitted) != 0) return;
    // Depth first: each emitted scan reaches the output before the next one is sent on, which is
    // what lets a filter reuse its buffers.
    for (uint32_t i = 0; i < emitted.count; ++i) process_scan(pass, index + 1, emitted.scans[i]);
}

void rgb_close_pass(RgbPass* pass, uint32_t* scans, uint32_t* pixels)
{
    RgbOptions& options = *pass->images.options;
    if (pass->input->end(options, *pass->images.in) != 0) rgb_status(kFatal, 20, nullptr);
    pass->input.reset();
    for (auto& f : pass->filters) {
        if (f->state) f->state->close(f->images);
        f->state.reset();
    }
    *scans = pass->images.out->scans;
    *pixels = pass->images.out->pixels_per_scan;
    if (pass->output->end(options, *pass->images.out) != 0) rgb_status(kFatal, 21, nullptr);
    pass->output.reset();
}

void rgb_execute_pass(RgbPass* pass, uint32_t* scans, uint32_t* pixels)
{
    rgb_open_pass(pass);
    RgbOptions& options = *pass->images.options;
    RgbImage& in = *pass->images.in;
    // At least one byte and zeroed. The same buffer is refilled for every scan, whose count comes
    // from the image the input's open described.
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[in.bytes_per_scan ? in.bytes_per_scan : 1]());
    for (uint32_t i = 0; i < in.scans; ++i) {
        if (pass->input->get_scan(options, in, buffer.get()) != 0) rgb_status(kFatal, 22, nullptr);
        process_scan(pass, 0, buffer.get());
    }
    buffer.reset();
    rgb_close_pass(pass, scans, pixels);
}

void rgb_execute_passes(RgbPassList* list)
{
    // The total comes from the first pass's options; with no passes, the final size stays 0.
    const int total = list->passes.empty() ? 0 : list->passes.front()->images.options->pass_total;
    int number = 0;
    uint32_t scans = 0, pixels = 0;
    for (auto& pass : list->passes) {
        std::fputc('\n', stderr);
        rgb_status(kInfo, 29, "%d of %d : %s.", ++number, total, pass->description.c_str());
        rgb_execute_pass(pass.get(), &scans, &pixels);
    }
    // Only the last pass's output size is kept.
    list->final_scans = scans;
    list->final_pixels = pixels;
    std::fputc('\n', stderr);
}

}  // namespace raster
