/*
 * Keeps a linked list of colour-table snapshots, oldest first, whose tail is the current one.
 * ColorTableGetCurrent appends a copy of the indexed table when there is none yet or the changed
 * flag is on, and hands direct colour the fixed cube instead. All this state is file-scope, so
 * ColorTableInit must load the cube before first use; ColorTableListFree frees every snapshot and
 * starts over.
 */
#include "cgm/attributes/color_table.h"

#include <cstring>

#include "cgm/state/cgm.h"
#include "cgm/stream/memory.h"

namespace cgm {

namespace {

struct Snapshot {
    Snapshot* next;
    int count;
    COLOR* colors;
};

COLOR cube[kColorTableSize];
Snapshot* first = nullptr;
Snapshot* last = nullptr;  // the current snapshot
int changed = 0;

}  // namespace

void ColorTableInit()
{
    ColorTable4096Load(cube);
    changed = 0;
    first = last = nullptr;
}

void ColorTableChangedSet(int flag) { changed = flag; }

int ColorTableChangedGet() { return changed; }

int ColorTableNodeCreate(int count, const COLOR* colors, char* message)
{
    void* block;
    if (int status = yMalloc(&block, sizeof(Snapshot), 1, message)) return status;
    auto* node = static_cast<Snapshot*>(block);
    if (int status = yMalloc(&block, sizeof(COLOR), count, message)) {
        Free(node);
        return status;
    }
    *node = Snapshot{nullptr, count, static_cast<COLOR*>(block)};
    std::memcpy(node->colors, colors, sizeof(COLOR) * static_cast<std::size_t>(count));
    (last ? last->next : first) = node;
    last = node;
    return 0;
}

int ColorTableGetCurrent(const COLOR** out, int highestIndex, const COLOR table[], int direct, char* message)
{
    *out = nullptr;
    if (direct) {
        *out = cube;
        return 0;
    }
    if (!last || changed) {
        // Entries 0 to highestIndex, capped at the table size: -1 gives 0 entries, 10 gives 11.
        const int count = highestIndex < 0 ? 0 : highestIndex >= kColorTableSize ? kColorTableSize : highestIndex + 1;
        if (int status = ColorTableNodeCreate(count, table, message)) return status;
    }
    changed = 0;
    *out = last->colors;
    return 0;
}

int ColorTableGetNumEntries(const COLOR* table)
{
    if (table == cube) return kColorTableSize;
    if (last && last->colors == table) return last->count;  // the current one, asked for most
    for (const Snapshot* s = first; s; s = s->next)
        if (s->colors == table) return s->count;
    return 0;
}

void ColorTableListFree()
{
    while (first) {
        Snapshot* next = first->next;
        Free(first->colors);
        Free(first);
        first = next;
    }
    ColorTableInit();
}

void ColorTable4096Load(COLOR* colors)
{
    for (int i = 0; i < kColorTableSize; ++i) {
        // Levels 0 to 15 times 17 span 0 to 255: entry 1443 = 5 x 256 + 10 x 16 + 3 is (85, 170,
        // 51).
        const auto level = [](int v) { return static_cast<std::uint8_t>(17 * v); };
        colors[i] = COLOR{level(i >> 8), level(i >> 4 & 15), level(i & 15)};
    }
}

// Division rounds down: (100, 200, 255) gives levels 5, 11 and 15, which is entry 1471.
int RGBto4096(const COLOR* color) { return color->red / 17 * 256 + color->green / 17 * 16 + color->blue / 17; }

}  // namespace cgm
