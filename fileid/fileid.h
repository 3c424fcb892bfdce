#pragma once
// File identification: names a graphic file's format from its contents and reports its
// extent and, where the file records it, its size in inches.
#include <cstddef>

namespace fileid {

// Callers pass buffers of this many characters for the units and message texts.
inline constexpr std::size_t kTextSize = 256;

// Size statuses.
inline constexpr int kSizeKnown = 0;   // physical size known
inline constexpr int kExtentOnly = 1;  // extent only; the message says why
inline constexpr int kSizeFailed = 2;  // failure; message set, no records

// Size record: x0, y0, x1, y1 of the extent in the unit the units text names, then width and
// height in inches (0 when not known). A file's records are one heap block freed with free().
inline constexpr int kRecordValues = 6;

// Non-zero when the file is of the format.
using Recogniser = int (*)(const char* path);
// The size status; count and records receive the size records, units and message their texts.
// (Declaring a reader as `SizeReaderFunction size_x;` gives it this signature.)
using SizeReaderFunction = int(const char* path, double dpi, int allPictures, int* count, double** records,
                               char* units, char* message);
using SizeReader = SizeReaderFunction*;

struct Format {
    Recogniser recognise;
    SizeReader size;
    const char* name;
};

// The format table in trial order, ended by the row {nullptr, nullptr, "Unknown"}.
extern const Format formats[];

// 1 when a recogniser accepted the file: type name, size status, records and texts are set.
// 0 for an unknown file: nothing is written, except that a file that cannot be opened or
// holds fewer than 4 bytes gets size status 2 and the reason in the message.
// A dpi of 0 takes the resolution from the file; a positive dpi overrides it.
int fileid(const char* path, double dpi, int allPictures, const char** typeName, int* count, int* sizeStatus,
           double** records, char* units, char* message);

}  // namespace fileid
