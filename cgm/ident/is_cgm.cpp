#include <cstring>
#include <memory>

#include "cgm/ident/ident.h"
#include "cgm/stream/element.h"

namespace cgm {

namespace {

// The last extension of the path's base name, from its last '.'.
const char* Extension(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    const char* dot = std::strrchr(slash ? slash + 1 : path, '.');
    return dot ? dot : "";
}

}  // namespace

int is_cgm(const char* path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), std::fclose);
    unsigned word;
    int zeroWords;
    if (!file || FirstWord(file.get(), &word, &zeroWords) != 0) return 0;
    // Separation raster headers begin with one zero word and a word that reads as BEGIN METAFILE.
    if (zeroWords == 1 && std::strcmp(Extension(path), ".xsp") == 0) return 0;
    return IsBeginMetafile(word) || IsSwappedBeginMetafile(word);
}

}  // namespace cgm
