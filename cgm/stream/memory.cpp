/*
 * Wraps malloc with the interpreter's failure message and keeps a process-wide list of (address,
 * size) pairs with a running total. yMalloc and Free stand alone; the tracking functions share one
 * static Tracking made on first use, which AddMallocEntry grows and RmMallocEntry,
 * FreeMallocEntries and ZeroMallocTotal shrink. The list only records addresses; none of these
 * functions frees the memory listed.
 */
#include "cgm/stream/memory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "cgm/stream/messages.h"

namespace cgm {

int yMalloc(void** out, int size, int count, char* message)
{
    *out = nullptr;
    const long long bytes = static_cast<long long>(size) * count;  // cannot overflow 64 bits
    if (size >= 0 && count >= 0 && static_cast<unsigned long long>(bytes) <= SIZE_MAX)
        *out = std::malloc(bytes > 0 ? static_cast<std::size_t>(bytes) : 1);
    if (*out) return 0;
    SetMessage(message, "%%YQB-F-MALLOC, Could not allocate %lld bytes.", bytes);
    return 2;
}

void Free(void* p) { std::free(p); }

namespace {

struct Tracking {
    std::vector<std::pair<void*, int>> entries;
    long long total = 0;
};

Tracking& tracking()
{
    static Tracking t;
    return t;
}

}  // namespace

void AddMallocEntry(void* address, int size)
{
    try {
        tracking().entries.emplace_back(address, size);
    } catch (const std::bad_alloc&) {
        std::printf("%%YDN-ERROR, Couldn't allocate %d bytes in <AddMallocEntry>\n",
                    static_cast<int>(sizeof(std::pair<void*, int>)));
        std::exit(-1);
    }
    // The total only grows here; RmMallocEntry and FreeMallocEntries leave it, so it sums every
    // size added since the last ZeroMallocTotal.
    tracking().total += size;
}

int RmMallocEntry(void* address)
{
    auto& entries = tracking().entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->first != address) continue;
        const int size = it->second;
        entries.erase(it);
        return size;
    }
    return 0;
}

void FreeMallocEntries() { tracking().entries.clear(); }

void ZeroMallocTotal()
{
    tracking().entries.clear();
    tracking().total = 0;
}

void PrintMallocTotal()
{
    long long sum = 0;
    for (const auto& entry : tracking().entries) sum += entry.second;
    std::printf("%%YQB-I-MALLOC, %d allocations, %lld (%lld) total bytes.\n",
                static_cast<int>(tracking().entries.size()), sum, tracking().total);
}

}  // namespace cgm
