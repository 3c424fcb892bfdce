// The cached fonts: kFontSlots fonts with their header, character headers and stroke lists, so
// that a glyph is read from its file once however often it is drawn.
#include <array>
#include <cstdio>
#include <new>
#include <string>

#include "cgm/fonts/ytxtutil.h"
#include "cgm/text/engine.h"
#include "cgm/text/text.h"

namespace cgm {
namespace {

namespace ff = font_format;

constexpr int kSpace = 32;
constexpr int kPeriod = 46;

struct FontCache {
    std::array<FontSlot, kFontSlots> slots;
    int flushnext = 0;
    std::string directory;  // the font directory the cached fonts come from
};

FontCache& Cache()
{
    static FontCache cache;
    return cache;
}

void Empty(FontSlot& slot)
{
    slot.used = slot.headLoaded = slot.charsLoaded = false;
    for (auto& list : slot.strokes) list.reset();
}

// A font of another directory with the same number is another font.
void SyncDirectory(FontCache& cache)
{
    if (cache.directory == ygetenv()) return;
    CloseFontFiles();
    for (FontSlot& slot : cache.slots) Empty(slot);
    cache.flushnext = 0;
    cache.directory = ygetenv();
}

int ReadError(char* message)
{
    std::snprintf(message, kTextMessageSize, "%%YQB-E-READ, Read Failed On Font File.");
    return 1;
}

bool StrokesWithinFile(const CharHeader& header, std::uint64_t fileSize)
{
    if (header.strokeCount < 0 || header.strokeOffset < 0) return false;
    return std::uint64_t(header.strokeOffset) + std::uint64_t(header.strokeCount) * ff::kStrokeSize <= fileSize;
}

int LoadCharHeaders(FontSlot& slot, char* message)
{
    if (direct_read(slot.font, ff::kCharHeadersOffset, sizeof slot.chars, slot.chars, message)) return 1;
    if (!deccpu()) {
        for (CharHeader& header : slot.chars) {
            swap2(header.width, 4);
            swap2(&header.field24, 2);
            swap4(&header.strokeOffset, 1);
        }
    }
    std::FILE* stream = nullptr;
    std::uint64_t size = 0;
    if (open_file(slot.font, &stream, &size, message)) return 1;
    for (int code = 0; code < kCodes; ++code)
        if (!StrokesWithinFile(slot.chars[code], size)) return ReadError(message);
    CharHeader& space = slot.chars[kSpace];
    if (space.strokeCount == 0) {
        const CharHeader& period = slot.chars[kPeriod];
        for (int i = 0; i < 3; ++i) space.width[i] = period.width[i];
        space.field24 = period.field24;
    }
    slot.charsLoaded = true;
    return 0;
}

// Releases one cached stroke list for an allocation that failed: first every list of the next
// other font in rotation (its slot emptied), then, one at a time, this font's lists but keep.
bool ReleaseStrokes(FontCache& cache, FontSlot& current, int keep)
{
    const int self = int(&current - cache.slots.data());
    for (int k = 1; k < kFontSlots; ++k) {
        FontSlot& other = cache.slots[(self + k) % kFontSlots];
        if (other.used) {
            Empty(other);
            return true;
        }
    }
    for (int code = 0; code < int(ff::kCharCount); ++code) {
        if (code != keep && current.strokes[code]) {
            current.strokes[code].reset();
            return true;
        }
    }
    return false;
}

}  // namespace

int get_font_head(int font, FontSlot** slot, char* message)
{
    FontCache& cache = Cache();
    SyncDirectory(cache);
    FontSlot* found = nullptr;
    for (FontSlot& s : cache.slots)
        if (s.used && s.font == font) found = &s;
    if (!found) {
        found = &cache.slots[cache.flushnext];
        cache.flushnext = (cache.flushnext + 1) % kFontSlots;
        Empty(*found);
        found->used = true;
        found->font = font;
    }
    *slot = found;
    if (found->headLoaded) return 0;
    FontHeader& head = found->head;
    if (direct_read(font, 0, sizeof head, &head, message)) return 1;
    if (!deccpu()) {
        swap4(&head.unused0, 1);
        swap2(&head.top, 8);
    }
    // The scale of a text is its height over the cap line, or over the top line without one.
    if (head.cap == 0 && head.top == 0) return ReadError(message);
    head.half = std::int16_t((head.cap - head.halfReference) / 2);
    found->headLoaded = true;
    return 0;
}

int get_char_header(FontSlot* slot, int code, const CharHeader** header, char* message)
{
    if (!slot->charsLoaded && LoadCharHeaders(*slot, message)) return 1;
    *header = &slot->chars[code];
    return 0;
}

int get_char_strokes(FontSlot* slot, int code, const Stroke** strokes, char* message)
{
    const CharHeader& header = slot->chars[code];
    std::unique_ptr<Stroke[]>& list = slot->strokes[code];
    if (!list) {
        const auto count = std::size_t(header.strokeCount);
        for (;;) {
            list.reset(new (std::nothrow) Stroke[count]);
            if (list || !ReleaseStrokes(Cache(), *slot, code)) break;
        }
        if (!list) return 2;
        if (direct_read(slot->font, std::uint64_t(header.strokeOffset), count * sizeof(Stroke), list.get(), message)) {
            list.reset();
            return 1;
        }
        if (!deccpu()) {
            for (std::size_t i = 0; i < count; ++i) {
                swap2(&list[i], 4);
                swap4(list[i].parameter, 2);
            }
        }
    }
    *strokes = list.get();
    return 0;
}

}  // namespace cgm
