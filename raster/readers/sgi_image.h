#pragma once
// The SGI image-file module under the SGI reader: an image file opened for reading or writing,
// one row of one channel read or written at a time, verbatim or run-length encoded, one or two
// bytes a sample, in either byte order.
#ifdef YDN_VIEWER_BUILD
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace raster {

inline constexpr uint16_t kImagic = 474;
// The type: storage in the high byte, bytes a sample in the low byte.
inline constexpr unsigned kItypeVerbatim = 0x0000;
inline constexpr unsigned kItypeRle = 0x0100;

// One open image file; it closes its file when it goes.
struct SgiImage {
    SgiImage() = default;
    SgiImage(const SgiImage&) = delete;
    SgiImage& operator=(const SgiImage&) = delete;
    ~SgiImage();

    // The header, as the file's first 108 bytes hold it.
    uint16_t imagic = 0;
    uint16_t type = 0;
    uint16_t dim = 0;
    uint16_t xsize = 0, ysize = 0, zsize = 0;  // pixels a row, rows, channels
    uint32_t min = 0, max = 0;
    uint32_t wastebytes = 0;  // the spare word: run-length data written over
    std::array<char, 80> name{};
    uint32_t colormap = 0;

    int file = -1;
    uint16_t flags = 0;  // kReading, kWriting
    bool dorev = false;  // the file is stored least significant byte first
    std::vector<uint8_t> tmpbuf;  // one row of coded data
    off_t offset = -1;            // where the module believes the file is; -1 when it does not know
    uint32_t rleend = 0;          // end of the run-length data written so far
    // Run-length files: where each row of each channel starts and how many bytes it takes,
    // indexed by row + channel x ysize; a length of -1 marks a row that is not there.
    std::vector<uint32_t> rowstart;
    std::vector<int32_t> rowsize;
};

inline constexpr uint16_t kReading = 1;
inline constexpr uint16_t kWriting = 2;

using SgiErrorFunction = void (*)(const char* text);

// Opens an image file: mode "r" reads an existing one (the other arguments are not used), "w"
// creates one of the given type, dimension and sizes. Null on failure.
std::unique_ptr<SgiImage> iopen(const char* path, const char* mode, unsigned type = 0, unsigned dim = 0,
                                unsigned xsize = 0, unsigned ysize = 0, unsigned zsize = 0);
// The same on an open descriptor, which the image takes over when it opens.
std::unique_ptr<SgiImage> fiopen(int file, const char* mode, unsigned type = 0, unsigned dim = 0, unsigned xsize = 0,
                                 unsigned ysize = 0, unsigned zsize = 0);
// One row of one channel as xsize 16-bit samples: xsize, or -1 when the image is not open for
// reading or the row cannot be read.
int getrow(SgiImage& image, uint16_t* buffer, unsigned row, unsigned channel);
// Writes one row of one channel; xsize, or -1 when the image is not open for writing or a write
// fails. The header and the row's table entries in the file are kept current.
int putrow(SgiImage& image, const uint16_t* buffer, unsigned row, unsigned channel);
// Whether the file's data can fill the first `channels` channels of every row as getrow reads
// them, a byte a sample.
bool idata_can_fill(const SgiImage& image, unsigned channels);
void isetname(SgiImage& image, const char* name);
void isetcolormap(SgiImage& image, uint32_t colormap);
// With an error function the module hands it the text of an error and the operation fails;
// without one the text goes to standard error and the process ends with status 5.
void i_seterror(SgiErrorFunction function);
// Reports an error of the module as i_seterror says (a printf format and its values).
void i_errhdlr(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Run-length packets of items of ibpp bytes (two-byte items in host order) expanded into at
// most out_items items of obpp bytes; stops at a count of 0 or the end of the input. Returns the
// items written, or -1 for a pair of sizes other than 1 and 2.
long img_rle_expand(const void* in, size_t in_items, int ibpp, void* out, int obpp, size_t out_items);
// Codes count items of ibpp bytes into packets of obpp-byte items, at most 126 items a packet,
// ended by a count of 0. Returns the output length in items; the output holds at most
// count + count / 126 + 2 items.
long img_rle_compact(const void* in, int ibpp, void* out, int obpp, size_t count);

}  // namespace raster
#endif
