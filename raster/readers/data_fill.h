#pragma once
// Whether the data in a file can fill the image its header describes. A reader sizes its
// buffers and its work from the header; the header is trusted only as far as the data in the
// file can fill what it claims at the best ratio of their coding, and for a few megabytes more.
#include <cstdint>
#include <string>

namespace raster {

struct RgbImage;

// The bytes a reader may size from a header alone, before any data backs them.
inline constexpr uint64_t kTrustedBytes = uint64_t(8) << 20;

// The size of a file that nothing tells before its end (a pipe or FIFO). Its data fill any
// claim: the reader meets their end as it reads, with its buffers grown only as far as the
// data reach.
inline constexpr uint64_t kUnknownSize = UINT64_MAX;

// The words of a reader's fatal message after the file's name.
inline constexpr const char* kCannotFill = "Its data cannot fill the image it describes.";
// ... for rows whose coding costs the same whatever their width (a blank row of Group 4), so
// that no row larger than kTrustedBytes is taken from a header.
inline constexpr const char* kRowsTooLarge = "Its rows are too large for their compression.";

// Sizes from headers multiplied and added, stopping at the largest number instead of wrapping.
uint64_t size_times(uint64_t a, uint64_t b);
uint64_t size_plus(uint64_t a, uint64_t b);

// The best ratio of a coding: `coded` bytes of data give at most `decoded` bytes. A decoded of
// 0 means no ratio is known.
struct BestRatio {
    uint64_t coded = 1;
    uint64_t decoded = 0;

    bool known() const { return decoded != 0; }
    // The most `data` bytes can give (rounded up; the largest number when it does not fit, or
    // when the data are kUnknownSize).
    uint64_t fill(uint64_t data) const;
};

// LZW of codes up to 12 bits (TIFF's and GIF's): a code of c bits names a table entry below
// 2^c, whose string is at most 2^c long, and 2^c / c is largest at 12 bits: three bytes (two
// codes) give at most 8192 values.
inline constexpr BestRatio kLzwRatio{3, 8192};

// Group 4: a row takes at least one bit (a row like the one before it is one vertical-mode
// code) whatever its width, so a byte gives at most eight rows.
inline BestRatio g4_ratio(uint64_t row_bytes)
{
    return {1, size_times(8, row_bytes)};
}

// What the pass asks of a reader for the image it describes: every scan, and one scan for an
// image of none, which the pass allocates all the same.
uint64_t image_bytes(const RgbImage& image);

// Whether data that give at most `backed` bytes fill the `claimed` bytes but for kTrustedBytes.
bool can_fill(uint64_t claimed, uint64_t backed);

// How pieces that point at the same data count: decoded once for all of them (strips and
// tiles), or decoded anew for each piece that points at them (SGI rows, which a writer may store
// once for rows alike).
enum class SharedData { kOnce, kEachPiece };

// Adds up, piece by piece (strips, tiles, rows), what an image decodes to against what the data
// of the pieces can decode to.
class DataTally {
public:
    // Pieces whose data lie in a file of `file_size` bytes (or kUnknownSize) and are coded at
    // `ratio`.
    DataTally(uint64_t file_size, BestRatio ratio, SharedData shared = SharedData::kOnce)
        : file_size_(file_size), ratio_(ratio), shared_(shared)
    {
    }

    // Adds a piece that decodes to `decoded` bytes from the `count` bytes at `offset`. False
    // once the file is known not to hold the image: more than kTrustedBytes of it would decode
    // from no data, or pieces that decode their data once share it without a known ratio.
    bool add(uint64_t offset, uint64_t count, uint64_t decoded);

private:
    uint64_t file_size_;
    BestRatio ratio_;
    SharedData shared_;
    uint64_t decoded_ = 0;  // what the pieces so far decode to
    uint64_t backed_ = 0;   // what their data can decode to
    uint64_t data_ = 0;     // the bytes of data they name inside the file
};

// A reader's one warning that the data of its image end before the image does (the rest of
// the image stays as the scan held it): `line` counted from 1.
void warn_data_end(const std::string& path, uint32_t line, bool* warned);

}  // namespace raster
