#pragma once
// What the benchmarks' drivers share: a metafile scanned into a device of a given size, with a
// counting callback table or the reference raster renderer, and redrawn, timed in CPU seconds.
#include <memory>

#include "cgm/display/gpe.h"
#include "cgm/display/hash.h"
#include "cgm/geometry/map.h"
#include "cgm/render/render.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "cgm/stream/messages.h"
#include "raster.h"

namespace cgm_test {

// CPU seconds of this process.
double Cpu();

class TimedScan {
public:
    // The counting table, or a raster of the device's size when raster is true.
    TimedScan(int width, int height, const cgm::render_struct& counting, bool raster);
    ~TimedScan();
    TimedScan(const TimedScan&) = delete;
    TimedScan& operator=(const TimedScan&) = delete;

    // Scans the file, keeping its display list: CPU seconds, or -1 after printing the message.
    double scan(const char* path);
    // Redraws a window of the scanned file: CPU seconds, or -1 after printing the message.
    double redraw(const char* path, const float window[4]);

    cgm::GPE* gpes = nullptr;
    int count = 0;
    float extent[4] = {};

private:
    std::unique_ptr<cgm::DATA> data_ = std::make_unique<cgm::DATA>();
    std::unique_ptr<cgm::CGM> state_ = std::make_unique<cgm::CGM>();
    std::unique_ptr<cgm::HashTables> hash_ = std::make_unique<cgm::HashTables>();
    cgm::VIEWPORT viewport_;
    std::unique_ptr<Raster> canvas_;
    cgm::render_struct render_;
    void* client_ = nullptr;
    char message_[cgm::kMessageSize] = {};
};

}  // namespace cgm_test
