/*
 * Holds the pattern table as 4097 singly linked lists, each with its newest pattern in front, and
 * allocates and frees patterns with their rows of colours. PatternListInsert converts PATTERN
 * TABLE values into a pattern and pushes it onto its index's head. PatternListCreate and
 * PatternListDestroy touch only heads 0-4095; SetFileList alone replaces the file head.
 * GetNextPattern walks every head through the shared walkHead and walkNode, which
 * GetNextPattern_FirstCallInit resets before a walk.
 */
#include "cgm/attributes/pattern.h"
#include "cgm/attributes/pattern_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "cgm/state/cgm.h"
#include "cgm/stream/colours.h"
#include "cgm/stream/memory.h"
#include "cgm/stream/messages.h"

namespace cgm {

namespace {

PatternNode* heads[kPatternHeads];
int walkHead = 0;
PatternNode* walkNode = nullptr;

int HeadOf(int index)
{
    // The unsigned cast turns a negative index into a large value, so this one comparison rejects
    // both ends.
    if (static_cast<unsigned>(index) < kColorTableSize) return index;
    std::printf("%%YQB-W-PATTERN, Pattern Table Index: (%d) out of range.\n", index);
    // An out-of-range index folds to head 0 or to the file head: 5000 & 4096 gives 4096, while
    // 8192 & 4096 gives 0.
    return index < 0 ? 0 : (index & kFileHead);
}

}  // namespace

PatternNode* PatternNewNode(PATTERN* pattern, char* message)
{
    void* block;
    if (yMalloc(&block, sizeof(PatternNode), 1, message)) return nullptr;
    return new (block) PatternNode{pattern, nullptr};
}

void FreePatternPtr(PATTERN* pattern)
{
    if (!pattern) return;
    if (pattern->rows)
        for (int y = 0; y < pattern->ny; ++y) Free(pattern->rows[y]);
    Free(pattern->rows);
    Free(pattern->name);
    Free(pattern);
}

void FreePatternList(PatternNode* list)
{
    while (list) {
        PatternNode* next = list->next;
        FreePatternPtr(list->pattern);
        Free(list);
        list = next;
    }
}

void SetFileList(PatternNode* list)
{
    FreePatternList(heads[kFileHead]);
    heads[kFileHead] = list;
}

const PatternNode* FileList() { return heads[kFileHead]; }

int PatternCreateTable(PATTERN* pattern, char* message)
{
    void* block;
    if (int status = yMalloc(&block, sizeof(COLOR*), pattern->ny, message)) return status;
    pattern->rows = static_cast<COLOR**>(block);
    // Row pointers start null, so a table that fails partway holds null for the rows never
    // allocated when FreePatternPtr runs over all ny rows.
    std::memset(block, 0, sizeof(COLOR*) * static_cast<std::size_t>(pattern->ny));
    for (int y = 0; y < pattern->ny; ++y) {
        if (int status = yMalloc(&block, sizeof(COLOR), pattern->nx, message)) return status;
        pattern->rows[y] = static_cast<COLOR*>(block);
    }
    return 0;
}

PATTERN* NewPatternCreate(const char* name, int nx, int ny, char* message)
{
    void* block;
    if (yMalloc(&block, sizeof(PATTERN), 1, message)) return nullptr;
    // rows starts null, so FreePatternPtr can release the pattern before its table exists.
    auto* pattern = new (block) PATTERN{nullptr, nx, ny, nullptr};
    if (name) {
        const std::size_t n = std::strlen(name) + 1;
        if (yMalloc(&block, static_cast<int>(n), 1, message)) {
            FreePatternPtr(pattern);
            return nullptr;
        }
        pattern->name = static_cast<char*>(std::memcpy(block, name, n));
    }
    // When nx or ny is 0, no table is allocated; the file reader creates patterns this way and
    // sizes them later.
    if (nx > 0 && ny > 0 && PatternCreateTable(pattern, message)) {
        FreePatternPtr(pattern);
        return nullptr;
    }
    return pattern;
}

void PatternListCreate()
{
    std::fill(heads, heads + kFileHead, nullptr);
    GetNextPattern_FirstCallInit();
}

void PatternListDestroy()
{
    for (int i = 0; i < kFileHead; ++i) FreePatternList(heads[i]);
    PatternListCreate();
}

int PatternListInsert(int index, const int* values, int nx, int ny, CGM* cgm, HashTables* hash, char* message)
{
    const int head = HeadOf(index);
    PATTERN* pattern = NewPatternCreate(nullptr, nx, ny, message);
    if (!pattern) return 2;
    // Direct colour takes three values per cell: with nx = 4, cell (x 2, y 1) starts at (1 × 4 +
    // 2) × 3 = 18.
    const bool direct = cgm->colorSelectionMode == 1;
    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            const int* v = values + (static_cast<std::size_t>(y) * nx + x) * (direct ? 3 : 1);
            COLOR& cell = pattern->rows[y][x];
            if (!direct) {
                LookupColor(v[0], &cell, cgm->colorTable, cgm->highestColorIndex);
            } else if (int status = ToRGB255(v[0], v[1], v[2], &cell, cgm, hash, message)) {
                FreePatternPtr(pattern);
                return status;
            }
        }
    }
    PatternNode* node = PatternNewNode(pattern, message);
    if (!node) {
        FreePatternPtr(pattern);
        return 2;
    }
    // Pushing the node in front makes the newest pattern of an index the one GetPattern returns.
    node->next = heads[head];
    heads[head] = node;
    return 0;
}

void GetPattern(PATTERN** out, int index)
{
    *out = index >= 0 && index < kPatternHeads && heads[index] ? heads[index]->pattern : nullptr;
}

int InsertCreatedPattern(PATTERN* pattern, char* message)
{
    PatternNode* node = PatternNewNode(pattern, message);
    if (!node) return 2;
    int head = 1;
    for (int i = 0; i < kFileHead; ++i) {
        if (!heads[i]) {
            head = i;
            break;
        }
    }
    node->next = heads[head];
    heads[head] = node;
    return 0;
}

void GetNextPattern_FirstCallInit()
{
    walkHead = 0;
    walkNode = nullptr;
}

int GetNextPattern(PATTERN** out)
{
    // The walk moves along the current list, and when that list ends it enters the next nonempty
    // head, with the file head last. Once walkHead reaches 4097, every later call returns 0 until
    // the walk is reset.
    walkNode = walkNode ? walkNode->next : nullptr;
    while (!walkNode && walkHead < kPatternHeads) walkNode = heads[walkHead++];
    *out = walkNode ? walkNode->pattern : nullptr;
    return walkNode != nullptr;
}

}  // namespace cgm
