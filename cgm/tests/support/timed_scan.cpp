/*
 * Times scans and redraws of a metafile in process CPU seconds, over either a counting table or a
 * Raster the object owns. The display list that scan() builds stays in gpes and count for
 * redraw(), and it is freed with the tables on destruction.
 */
#include "timed_scan.h"

#include <cstdio>
#include <ctime>

#include "cgm/display/redraw.h"
#include "cgm/stream/scan.h"

namespace cgm_test {

double Cpu()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // For example, 2 s and 500,000,000 ns give 2.5.
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

TimedScan::TimedScan(int width, int height, const cgm::render_struct& counting, bool raster)
    : viewport_{{0, 0, double(width), double(height)}, width, height, 1, -1, 1, 0}, render_(counting)
{
    // Without a raster, the counting table is used with a null client.
    if (!raster) return;
    canvas_ = std::make_unique<Raster>(width, height);
    render_ = canvas_->table();
    client_ = canvas_.get();
}

TimedScan::~TimedScan() { cgm::FreeAllMemory(hash_.get(), state_.get(), gpes, count); }

double TimedScan::scan(const char* path)
{
    const double t0 = Cpu();
    const int status = cgm::ScanCgm(path, message_, &gpes, &count, data_.get(), state_.get(), hash_.get(), &viewport_,
                                    nullptr, nullptr, extent, &render_, nullptr, 0, nullptr, 0, client_);
    // Only the interpreter's call falls inside the timed span; the message is printed after it.
    const double seconds = Cpu() - t0;
    if (!status) return seconds;
    std::fprintf(stderr, "%s\n", message_);
    return -1;
}

double TimedScan::redraw(const char* path, const float window[4])
{
    const double t0 = Cpu();
    const int status = cgm::ReScanCgm(path, gpes, count, data_.get(), state_.get(), window, &viewport_, &render_, nullptr,
                                      0, message_, nullptr, 0, hash_.get(), client_);
    const double seconds = Cpu() - t0;
    if (!status) return seconds;
    std::fprintf(stderr, "%s\n", message_);
    return -1;
}

}  // namespace cgm_test
