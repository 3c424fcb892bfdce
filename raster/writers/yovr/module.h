#pragma once
// The module that writes the separation raster's plane files: raw rows, rows compressed into
// 16 384-byte blocks, or one montage file of 4608-byte blocks. One conversion at a time: the
// state is the module's own, from opnrsf to clorsf, and rasini forgets it.
#ifdef YDN_VIEWER_BUILD
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace raster {

inline constexpr size_t kCompressedBlock = 16384;
inline constexpr size_t kMontageBlock = 4608;
inline constexpr uint8_t kRunEscape = 0xBA;

// Output kinds.
enum YovrKind { kRawPlanes = 0, kCompressedPlanes = 1, kMontagePlanes = 2 };
// Black, cyan, magenta, yellow: the order of the planes everywhere but the header's flags.
using PlaneRows = std::array<const uint8_t*, 4>;
using PlaneUse = std::array<bool, 4>;

// The writer's file failures print the system error behind their text (as it stands) and end
// the process with the status.
[[noreturn]] void rsf_fail(const char* text, int status);
// Writes all of the bytes, going on after a partial write; false with errno set otherwise.
bool write_all(int fd, const uint8_t* data, size_t size);

// Resets the module: descriptors, flags, counters and the montage values; with reset_all also
// the packers' first-call flags and fill counts, and the buffers are given back.
void rasini(bool reset_all);
// Opens the plane files of the request path (".rsb", ".rsc", ".rsm", ".rsy" for the planes with
// a flag of 1 or more, or ".mtg" for montage output); a failure ends the process (status 2 for
// plane files, 4 for the montage file).
void opnrsf(const std::string& request_path, int kind, uint32_t bytes_per_row, bool monochrome,
            const std::array<int32_t, 4>& plane_flags);
// Writes one row of the four planes (bytes-per-row bytes each; one buffer may serve several);
// non-zero when the module has no files open. Write failures end the process.
int oscan(const uint8_t* k, const uint8_t* c, const uint8_t* m, const uint8_t* y);
// Finishes the packing, closes the files and gives the bytes per row and the rows written.
void clorsf(uint32_t* bytes_per_row, uint32_t* rows);
// The planes that opnrsf opened and oscan writes.
PlaneUse rsf_planes();

// Appends the row to the used planes' compressed blocks, writing each block that fills; with
// finish, writes every used plane's block whole.
void cmppak(const PlaneRows& rows, bool finish);
void reset_cmppak();
// Compresses a row into out (room for 2 x length + 5 bytes) followed by the row number, least
// significant byte first; returns the bytes written.
size_t ydncmp(const uint8_t* row, size_t length, uint8_t* out, uint32_t row_number);
// Appends the row to the used planes' montage blocks; the first call writes an empty header,
// finishing pads and writes the blocks and writes the header over it.
void mtgpak(const PlaneRows& rows, bool finish);

}  // namespace raster
#endif
