// Reader of the binary plotter configuration record.
#include "plotter_config.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "freadnswap.h"
#include "stdio_file.h"

namespace raster {
namespace {

struct TextField {
    long offset;
    char default_character;
    bool optional;  // past the end of the file it takes its default
};

// Fields A to F. The record written by the job-submission program ends before E.
constexpr TextField kFields[6] = {
    {1024, '4', false}, {2048, '1', false}, {2304, '2', false},
    {2560, '5', false}, {2816, '3', true},  {3072, '7', true},
};

// Texts are stored one character to four bytes; the reader's buffers hold 512 bytes.
constexpr int32_t kMaxTextLength = 128;

enum class Read { kOk, kMissing, kBad };

Read read_text(FILE* file, const TextField& field, bool swap, std::string* text)
{
    int32_t length;
    if (std::fseek(file, field.offset, SEEK_SET) != 0 || freadNswap(&length, 4, 1, file, swap) != 0)
        return Read::kMissing;
    if (length > kMaxTextLength) {
        errno = EOVERFLOW;  // its system message, not whatever error came before
        return Read::kBad;
    }
    text->clear();
    if (length >= 1) {
        std::vector<char> buffer(size_t(length) * 4, '\0');
        if (freadNswap(buffer.data(), 4, size_t(length), file, 0) != 0) return Read::kMissing;
        text->assign(buffer.data(), strnlen(buffer.data(), size_t(length)));
    }
    rmspaces(*text, field.default_character);
    return Read::kOk;
}

bool read_record(FILE* file, PlotterConfig* record)
{
    uint8_t head[8];
    if (std::fread(head, 1, sizeof head, file) != sizeof head) return false;
    const uint32_t colour_class = uint32_t(head[4]) << 24 | uint32_t(head[5]) << 16 | uint32_t(head[6]) << 8 | head[7];
    const bool big_endian = colour_class >= 1 && colour_class <= 4;
    const bool swap = big_endian != (std::endian::native == std::endian::big);

    record->words.fill(0);
    if (std::fseek(file, 0, SEEK_SET) != 0 || freadNswap(record->words.data(), 4, 12, file, swap) != 0) return false;
    int32_t& mode = record->words[8];
    if (mode == 5) mode = 2;
    else if (mode == 6) mode = 4;
    else if (mode == 7 || mode == 8) mode = 1;

    for (size_t i = 0; i < std::size(kFields); ++i) {
        const Read result = read_text(file, kFields[i], swap, &record->texts[i]);
        if (result == Read::kBad || (result == Read::kMissing && !kFields[i].optional)) return false;
        if (result == Read::kMissing) record->texts[i] = std::string(1, kFields[i].default_character);
    }
    return true;
}

}  // namespace

std::string& rmspaces(std::string& text, char default_character)
{
    const size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    if (text.empty()) text = default_character;
    return text;
}

int readcfg(const char* name, PlotterConfig* record, std::string* joined)
{
    const char* directory = std::getenv("YDNPRG");
    if (!directory) return -1;
    const std::string path = std::string(directory) + name + ".cfg";
    const StdioFile file = open_stdio(path.c_str(), "rb");
    if (!file) {
        const int error = errno;
        std::fprintf(stderr, "%%READCFG-F-OPEN, open YDN cfg file failed!\n");
        std::fprintf(stderr, "%%READCFG-I-FILNAM, cfg file: %s\n", name);
        errno = error;
        std::perror("%READCFG-I-SYSMSG");
        return -1;
    }
    if (!read_record(file.get(), record)) {
        const int error = errno;
        // A record that ends early leaves no system error of its own to tell.
        const bool ended = std::feof(file.get()) && !std::ferror(file.get());
        std::fprintf(stderr, "%%READCFG-F-READ, Read YDN cfg file failed!\n");
        errno = error;
        if (ended) std::fprintf(stderr, "%%READCFG-I-SYSMSG: Premature end of file.\n");
        else std::perror("%READCFG-I-SYSMSG");
        return -1;
    }
    const auto& t = record->texts;  // A B C D E F
    *joined = "*" + t[1] + "*" + t[2] + "*" + t[4] + "*" + t[0] + "*" + t[3] + "*" + name + "*" + t[5] + "*";
    return 0;
}

}  // namespace raster
