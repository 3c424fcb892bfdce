/*
 * Turns scan positions into percentage reports. StatusInit must run first, picking a step and the
 * file offsets where each step is reached; CheckStatus then calls back once a position passes the
 * next offset.
 */
#include "cgm/stream/progress.h"

#include <limits>

namespace cgm {

namespace {

constexpr int kThresholds = 100;

struct Progress {
    int step = 100;  // per cent
    int count = 0;   // thresholds in use
    int passed = 0;
    std::int64_t thresholds[kThresholds];
};

Progress progress;

int StepFor(std::int64_t size)
{
    // Larger files get finer steps: 150000 bytes gives 10 per cent, hence 10 thresholds at 15000,
    // 30000 and on to 150000.
    if (size <= 99999) return 20;
    if (size <= 199999) return 10;
    if (size <= 399999) return 5;
    if (size <= 799999) return 2;
    return 1;
}

}  // namespace

void StatusInit(std::int64_t fileSize)
{
    progress.step = StepFor(fileSize);
    progress.count = 100 / progress.step;
    progress.passed = 0;
    const double share = progress.step / 100.0 * static_cast<double>(fileSize);
    for (int k = 0; k < kThresholds; ++k)
        progress.thresholds[k] = k < progress.count ? static_cast<std::int64_t>((k + 1) * share + 0.5)
                                                    : std::numeric_limits<std::int64_t>::max();
}

int CheckStatus(StatusSlot callback, std::int64_t position, void* client)
{
    if (!callback || progress.passed >= progress.count || position < progress.thresholds[progress.passed]) return 0;
    while (progress.passed < progress.count && position >= progress.thresholds[progress.passed]) ++progress.passed;
    return callback(progress.passed * progress.step, client);
}

}  // namespace cgm
