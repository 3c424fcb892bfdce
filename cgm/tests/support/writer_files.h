#pragma once
// Metafiles made by the CGM writer for tests that read them back through the interpreter. The
// declarations need none of the writer's headers, whose names would meet the interpreter's.
#include <string>

namespace cgmtest {

// Writes the metafile of every writer element (every_element.h) to path; false with the
// writer's message when a call fails.
bool write_every_element(const std::string& path, std::string& message);

}  // namespace cgmtest
