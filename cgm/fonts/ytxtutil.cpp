/*
 * Gives the stroke-font code its system helpers: messages written into fixed buffers, the check of
 * the YDNPRG directory, name normalising for fuzzy scores, malloc copies, one process-wide font
 * directory string, separators, line reading, modification times, whole-file replacement and a
 * directory listing. getDirectory reads and sorts the whole listing at once; afterwards
 * hasMoreEntries must be called before each nextEntry to move onto the entry it reports, and
 * destroy releases it. The FontLibrary string is reached only through set_fontlib and ygetenv.
 */
#include "cgm/fonts/ytxtutil.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cgm/fonts/fontdata.h"
#include "common/temp_name.h"

namespace cgm {
namespace {

// A function-local static, built on first use; the pointer ygetenv returns stays valid until the
// next set_fontlib.
std::string& FontLibrary()
{
    static std::string directory;
    return directory;
}

}  // namespace

void FontMessage(char* message, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // At most kFontMessageSize - 1 characters are kept and the text is always terminated, so
    // longer messages are cut.
    std::vsnprintf(message, kFontMessageSize, format, args);
    va_end(args);
}

int GetVerifyYdnprg(std::string& directory, char* message)
{
    const char* value = std::getenv("YDNPRG");
    if (!value) {
        FontMessage(message, "$YDNPRG not set, [%s | %d]", "ytxtutil", __LINE__);
        return 0;
    }
    struct stat st {};
    // stat follows symbolic links, so a link to a directory is accepted.
    if (stat(value, &st) != 0) {
        FontMessage(message, "%s: %s, [%s | %d]", std::strerror(errno), value, "ytxtutil", __LINE__);
        return 0;
    }
    if (!S_ISDIR(st.st_mode)) {
        FontMessage(message, "%s is not a directory, [%s | %d]", value, "ytxtutil", __LINE__);
        return 0;
    }
    directory = value;
    return 1;
}

std::string GetFuzzString(const char* src)
{
    std::string fuzzy;
    for (; *src; ++src) {
        const auto c = static_cast<unsigned char>(*src);
        // For example "times_new roman" becomes "TIMESNEWROMAN": blanks, control characters,
        // underscores and bytes above 126 are dropped.
        if (c < 33 || c > 126 || c == '_') continue;
        fuzzy += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return fuzzy;
}

std::string RemoveBlanks(const char* src)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::string text(src);
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    // On all-blank text the forward search ends at end and the backward one at begin, so first is
    // past last and the result is empty.
    return first < last ? std::string(first, last) : std::string();
}

char* ystrdup(const char* src)
{
    const std::size_t size = std::strlen(src) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy) std::memcpy(copy, src, size);
    return copy;
}

void set_fontlib(const char* directory) { FontLibrary() = directory; }

const char* ygetenv() { return FontLibrary().c_str(); }

const char* getSeparator() { return "/"; }

char getSeparatorChar() { return '/'; }

// A path of only separators, such as "/", becomes empty.
void stripSeparator(std::string& path)
{
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
}

void ensureSeparator(std::string& path)
{
    // An empty path stays empty instead of becoming the root "/".
    if (!path.empty()) path += getSeparator();
}

bool ReadTextLine(std::FILE* file, std::string& line)
{
    constexpr std::size_t kLineLength = 254;
    line.clear();
    // A 300-character line comes back as 254 characters, then the other 46 with the line feed.
    for (int c; line.size() < kLineLength && (c = std::getc(file)) != EOF;) {
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    // A last line without a line feed is still returned; false only when not one byte was read.
    return !line.empty();
}

bool OlderThan(const char* path, const char* other)
{
    struct stat a {};
    struct stat b {};
    if (stat(path, &a) != 0 || stat(other, &b) != 0) return false;
    if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec < b.st_mtim.tv_sec;
    return a.st_mtim.tv_nsec < b.st_mtim.tv_nsec;
}

bool ReplaceFile(const std::string& path, std::string_view bytes)
{
    std::string temp;
    const int fd = common::MakeTemp(path, temp);
    if (fd < 0) return false;
    // The umask can only be read by setting it, so it is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    std::FILE* file = fchmod(fd, 0666 & ~mask) == 0 ? fdopen(fd, "w") : nullptr;
    bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose also closes fd; a failing close fails the whole replacement because buffered bytes
    // may not have been written.
    ok = (file ? std::fclose(file) == 0 : close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int error = errno;
        unlink(temp.c_str());
        errno = error;
    }
    return ok;
}

DirectoryListing* getDirectory(const char* path, char* message)
{
    DIR* dir = opendir(path);
    if (!dir) {
        FontMessage(message, "Error reading directory: [%s]", path);
        return nullptr;
    }
    // A null from new is turned into bad_alloc so that one handler covers it as well as the
    // allocations for the path and the names.
    DirectoryListing* listing = new (std::nothrow) DirectoryListing;
    try {
        if (!listing) throw std::bad_alloc();
        listing->path = path;
        stripSeparator(listing->path);
        while (const dirent* entry = readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                listing->names.emplace_back(entry->d_name);
        }
        // std::string order is byte order, so "YFONT..." sorts before "yfont...".
        std::sort(listing->names.begin(), listing->names.end());
    } catch (const std::bad_alloc&) {
        delete listing;
        listing = nullptr;
        FontMessage(message, "Error allocating: [%d] bytes in Directory::initialize", int(sizeof(DirectoryListing)));
    }
    closedir(dir);
    return listing;
}

bool hasMoreEntries(DirectoryListing* listing)
{
    // The first call does not advance, so the first entry is at 0; each later call steps past the
    // current one.
    if (listing->positioned) ++listing->next;
    listing->positioned = listing->next < listing->names.size();
    return listing->positioned;
}

void nextEntry(DirectoryListing* listing, std::string* directoryOut, std::string* nameOut)
{
    if (directoryOut) *directoryOut = listing->path;
    // Called before hasMoreEntries, or after it returned false, the name is empty.
    if (nameOut) *nameOut = listing->positioned ? listing->names[listing->next] : std::string();
}

void destroy(DirectoryListing* listing) { delete listing; }

}  // namespace cgm
