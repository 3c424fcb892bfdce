#pragma once
// What the size readers share: failure messages, the one-record result and the open-read-close
// frame of the readers that measure a header.
#include "input.h"

namespace fileid {

inline constexpr char kOpenFailed[] = "Could not open input file";
inline constexpr char kReadFailed[] = "Error reading file data";
inline constexpr char kAllocFailed[] = "Memory allocation error";

// The size reader's output arguments.
struct SizeOut {
    int* count;
    double** records;
    char* units;
    char* message;
};

// A measured file: pixels, and the resolution it records (0 when none).
struct Extent {
    double width = 0, height = 0;
    double xres = 0, yres = 0;
    const char* units = "pixels";  // units text when the file's own resolution is used
};

// Status 2 with no records; the text goes into the message (an empty text leaves the message
// as it was, for failures already reported elsewhere).
int size_failure(const SizeOut& out, const char* text);

// One record from the extent; a positive dpi overrides the file's resolution.
int size_record(const SizeOut& out, const Extent& extent, double dpi, const char* allocFailure = kAllocFailed);

// Measures the header of a file; null on success, else the failure text.
using Measure = const char* (*)(Input& in, Extent& extent);

// Opens the file, measures it and makes its record.
int size_from_file(const char* path, double dpi, const SizeOut& out, Measure measure);

}  // namespace fileid
