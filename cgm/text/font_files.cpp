// The open font files: a table of kOpenFiles streams, so that a metafile's texts never reopen a
// font, and a process never holds more than that many open.
#include <sys/stat.h>

#include <array>
#include <climits>
#include <cstdio>
#include <string>

#include "cgm/fonts/ytxtutil.h"
#include "cgm/text/engine.h"
#include "cgm/text/text.h"

namespace cgm {
namespace {

// One open font file: its number, its stream and the byte size fstat gave when it was opened (0
// when fstat failed or gave no positive size); an entry with a null stream is free.
struct OpenFont {
    int font = 0;
    std::FILE* stream = nullptr;
    std::uint64_t size = 0;
};

struct FileTable {
    std::array<OpenFont, kOpenFiles> entries;
    int next = 0;  // the entry replaced when all are taken
    // Counts every call of direct_read, failed ones included; DirectReadCount reports this count.
    std::uint64_t reads = 0;
    ~FileTable() { Close(); }
    void Close()
    {
        for (OpenFont& entry : entries) {
            if (entry.stream) std::fclose(entry.stream);
            // The entry is reset as well as closed, so a closed font's number can no longer match
            // in open_file.
            entry = OpenFont{};
        }
        next = 0;
    }
};

FileTable& Files()
{
    static FileTable table;
    return table;
}

// Takes the first free entry. With all taken, it closes the entry at next and moves next on, so
// with four entries the evictions go 0, 1, 2, 3, 0. Any stream handed out earlier for the evicted
// font is closed here.
OpenFont& FreeEntry(FileTable& table)
{
    for (OpenFont& entry : table.entries)
        if (!entry.stream) return entry;
    OpenFont& entry = table.entries[table.next];
    table.next = (table.next + 1) % kOpenFiles;
    std::fclose(entry.stream);
    entry = OpenFont{};
    return entry;
}

}  // namespace

// A font already in the table is returned without reopening. Otherwise the name ending in ".font"
// is tried, then the same name without its last character. An entry is evicted only once a file is
// open, so a failed open leaves the table as it was.
int open_file(int font, std::FILE** stream, std::uint64_t* size, char* message)
{
    FileTable& table = Files();
    for (const OpenFont& entry : table.entries) {
        if (entry.stream && entry.font == font) {
            *stream = entry.stream;
            *size = entry.size;
            return 0;
        }
    }
    const std::string path = std::string(ygetenv()) + "yfont" + std::to_string(font) + ".font";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) file = std::fopen(path.substr(0, path.size() - 1).c_str(), "rb");
    if (!file) {
        std::snprintf(message, kTextMessageSize, "%%YQB-E-FOPEN, Could Not Open: %s", path.c_str());
        return 1;
    }
    struct stat st {};
    OpenFont& entry = FreeEntry(table);
    entry.font = font;
    entry.stream = file;
    // A size of 0 stands for an fstat failure as well as for an empty file.
    entry.size = fstat(fileno(file), &st) == 0 && st.st_size > 0 ? std::uint64_t(st.st_size) : 0;
    *stream = entry.stream;
    *size = entry.size;
    return 0;
}

int direct_read(int font, std::uint64_t offset, std::size_t size, void* buffer, char* message)
{
    ++Files().reads;
    std::FILE* stream = nullptr;
    std::uint64_t fileSize = 0;
    if (open_file(font, &stream, &fileSize, message)) return 1;
    // fseek takes a long, so an offset above LONG_MAX is refused instead of being truncated.
    if (offset > std::uint64_t(LONG_MAX) || std::fseek(stream, long(offset), SEEK_SET) != 0) {
        std::snprintf(message, kTextMessageSize, "%%YQB-E-SEEK, Seek Failed On Font File.");
        return 1;
    }
    // A short read, such as one running past the end of the file, counts as a failure.
    if (std::fread(buffer, 1, size, stream) != size) {
        std::snprintf(message, kTextMessageSize, "%%YQB-E-READ, Read Failed On Font File.");
        return 1;
    }
    return 0;
}

std::uint64_t DirectReadCount() { return Files().reads; }

void CloseFontFiles() { Files().Close(); }

}  // namespace cgm
