#pragma once
// CGM identification for the viewer's build of file identification: a binary metafile is
// recognised from its first element, and every picture's VDC extent and, when the metafile uses
// metric scaling, its size in inches are measured without interpreting the drawing.
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace cgm {

// Characters of the units and message buffers that file identification passes.
inline constexpr std::size_t kIdentTextSize = 256;

// 1 when the file's first non-zero word is BEGIN METAFILE in either byte order (a separation
// raster header, one zero word first in a file named *.xsp, is not).
int is_cgm(const char* path);

// One size record per picture (x0, y0, x1, y1 in VDC, width and height in inches or 0), in one
// block the caller frees with free(); units "vdc". Status 0 when the first picture is metric,
// 1 abstract, 2 failure (count 0, no records, message set). dpi is not used; with allPictures 0
// only the first picture is measured (every band of a banded file is).
int size_cgm(const char* path, double dpi, int allPictures, int* count, double** records, char* units,
             char* message);

// The kinds of CGM identified so far in the process: "Abstract", "Metric", "Banded".
struct FileFlag {
    int set;
    int type;
    char name[16];
};
extern FileFlag FileFlags[3];
void SetFileFlags(int type);
void PrintOutFlags();  // "Sub File Type : %s" for every kind set

namespace ident {

// Reads count bytes in the standard order: 1, or 0 with "%YDN-F-ERROR, reading %d bytes, offset %d".
int ReadVerify(void* buffer, int count, std::FILE* stream, int swapFlag, char* message);
// That message for count bytes at the stream's position; 0.
int ReadFailure(int count, std::FILE* stream, char* message);
// Reverses the bytes of each of count values of `size` bytes.
void Swap(int size, int count, const void* source, void* destination);
int IsBigEndian();
// The real precision index of a VDC REAL PRECISION element's parameters (0: invalid).
int GetRPI(const std::uint8_t* parameters, std::size_t available, int integerPrecision);

}  // namespace ident

}  // namespace cgm
