#pragma once
// Numbered messages of the engine and the allocation functions that never return null.
#include <cstddef>

namespace raster {

enum Severity { kFatal = 0, kWarning = 1, kInfo = 2 };

// Writes "%RASTER-<letter>-<text><details>\n" to standard error; severity 0 then exits
// with the code's exit status.
void rgb_status(int severity, int code, const char* format, ...) __attribute__((format(printf, 3, 4)));
const char* rgb_status_msg(int code);
int rgb_exit_status(int code);

void* emalloc(size_t size);
void* ecalloc(size_t count, size_t size);
// The new-handler of a program that runs the library: an allocation that fails anywhere
// ends the run with fatal message 5, as emalloc's do.
[[noreturn]] void rgb_out_of_memory();

}  // namespace raster
