#pragma once
// Progress of a scan or redraw through the status callback: at most 100 reports a file.
#include <cstdint>

#include "cgm/render/render.h"

namespace cgm {

// Reporting step (per cent) from the file size and the file offsets at which each step is reached.
void StatusInit(std::int64_t fileSize);

// 0, or the callback's result once the position reaches the next threshold: one call with the
// percentage of the highest threshold reached.
int CheckStatus(StatusSlot callback, std::int64_t position, void* client);

}  // namespace cgm
