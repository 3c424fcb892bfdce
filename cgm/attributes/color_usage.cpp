/*
 * Counts direct colours in the colorUsage hash table. RecordColor gets the colour's shared record
 * from HashIt and raises its count without checking the tracking flag, so callers read the flag
 * through ColorUsageTracked. DumpColorHashTable prints the records, and GetMostPopularColors
 * copies them all into one allocated array sorted by count.
 */
#include "cgm/attributes/color_usage.h"

#include <algorithm>
#include <cstdio>

#include "cgm/display/hash.h"
#include "cgm/stream/memory.h"

namespace cgm {

namespace {

bool tracking = false;

}  // namespace

void TrackColorUsage(bool on) { tracking = on; }

bool ColorUsageTracked() { return tracking; }

int RecordColor(int r, int g, int b, HashTables* hash, char* message)
{
    const COLOR_USAGE key{0, r, g, b};
    auto* shared = static_cast<COLOR_USAGE*>(HashIt(&hash->colorUsage, &key, message));
    if (!shared) return 2;
    ++shared->count;
    return 0;
}

void DumpColorHashTable(const HashTables* hash)
{
    hash->colorUsage.visit(
        [](void* record, void*) {
            const auto* c = static_cast<const COLOR_USAGE*>(record);
            std::printf("Color: (%3d, %3d, %3d), Count: %d\n", c->red, c->green, c->blue, c->count);
        },
        nullptr);
}

int ColorCountCompare(const void* a, const void* b)
{
    const int x = static_cast<const COLOR_USAGE*>(a)->count, y = static_cast<const COLOR_USAGE*>(b)->count;
    // Returns -1 when a's count is larger, so larger counts sort first, without the overflow a
    // subtraction could hit.
    return (y > x) - (y < x);
}

int GetMostPopularColors(const HashTables* hash, COLOR_USAGE** out, int* n, char* message)
{
    *out = nullptr;
    *n = static_cast<int>(hash->colorUsage.size());
    void* block;
    if (int status = yMalloc(&block, sizeof(COLOR_USAGE), *n, message)) {
        *n = 0;
        return status;
    }
    struct Fill {
        COLOR_USAGE* at;
    } fill{static_cast<COLOR_USAGE*>(block)};
    // Each visited record is copied to fill.at, which then moves on, so the n slots fill in the
    // table's visiting order.
    hash->colorUsage.visit([](void* record, void* context) { *static_cast<Fill*>(context)->at++ = *static_cast<COLOR_USAGE*>(record); },
                           &fill);
    *out = static_cast<COLOR_USAGE*>(block);
    // Stable, so colours counted as often keep the table's order.
    std::stable_sort(*out, *out + *n, [](const COLOR_USAGE& a, const COLOR_USAGE& b) { return ColorCountCompare(&a, &b) < 0; });
    return 0;
}

}  // namespace cgm
