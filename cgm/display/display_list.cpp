// The display-list array: its first block, its growth and its end.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "cgm/display/gpe.h"
#include "cgm/stream/messages.h"

namespace cgm {

namespace {

int block = 1000;

// Capacities of an array: the block, then each one more by the block or by a quarter, whichever
// is larger, so that appends cost amortised constant time while at most a quarter of the records
// stand unused. Growth happens exactly when the count reaches a capacity; the capacities around
// the last count asked are kept, since counts grow one at a time.
bool Full(long long count)
{
    static long long forBlock = 0, below = 0, at = 0;  // below < count <= at
    if (count < block) return false;
    if (forBlock != block || count <= below || count > at) {
        forBlock = block;
        below = 0;
        at = block;
        while (at < count) {
            below = at;
            at += std::max<long long>(block, at / 4);
        }
    }
    return count == at;
}

long long Grown(long long count) { return count + std::max<long long>(block, count / 4); }

}  // namespace

void SetGpeBlock(int b) { block = std::max(b, 1); }

int GpeInit(GPE** array, char* message)
{
    *array = static_cast<GPE*>(std::calloc(static_cast<std::size_t>(block), sizeof(GPE)));
    if (*array) return 0;
    SetMessage(message, "%%YQB-F-CALLOC:GpeInit(), Could not allocate %lld bytes.",
               static_cast<long long>(block) * static_cast<long long>(sizeof(GPE)));
    return 2;
}

GPE* AddToArray(GPE** array, int* count, char* message)
{
    const int n = *count;
    if (Full(n)) {
        // Geometric growth keeps appends amortised constant: a fixed step would copy the whole
        // array every step, quadratic in the number of primitives.
        const long long grown = Grown(n), bytes = grown * static_cast<long long>(sizeof(GPE));
        GPE* bigger = grown <= INT_MAX ? static_cast<GPE*>(std::realloc(*array, static_cast<std::size_t>(bytes))) : nullptr;
        if (!bigger) {
            SetMessage(message, "%%YQB-F-REALLOC, Could not realloc %lld bytes.", bytes);
            return nullptr;
        }
        std::memset(static_cast<void*>(bigger + n), 0, static_cast<std::size_t>(grown - n) * sizeof(GPE));
        *array = bigger;
    }
    *count = n + 1;
    return *array + n;
}

int GpeFree(GPE* array, int count)
{
    if (!array) return 0;
    for (int i = 0; i < count; ++i) ReleaseGpe(&array[i]);
    std::free(array);
    return 0;
}

void GroupBoundingBox(GPE** gpes, int n, float box[4])
{
    if (n < 1) {
        std::fill(box, box + 4, 0.0f);
        return;
    }
    std::copy(gpes[0]->box, gpes[0]->box + 4, box);
    for (int i = 1; i < n; ++i) {
        const float* b = gpes[i]->box;
        box[0] = std::min(box[0], b[0]);
        box[1] = std::min(box[1], b[1]);
        box[2] = std::max(box[2], b[2]);
        box[3] = std::max(box[3], b[3]);
    }
}

void OrderValues(const float in[4], float out[4])
{
    const float x0 = std::min(in[0], in[2]), y0 = std::min(in[1], in[3]);
    const float x1 = std::max(in[0], in[2]), y1 = std::max(in[1], in[3]);
    out[0] = x0, out[1] = y0, out[2] = x1, out[3] = y1;
}

int CheckUserExtents() { return 0; }

}  // namespace cgm
