#pragma once
// Reading a registry file into a registry tree.

namespace foundation {

class YRes;

// Parses the registry file into the object's tree, starting at its current section
// path and leaving that path as it found it. Returns -1 when the file cannot be read,
// else 0; a syntax error sets 1019 on the object and reports "file:line: message" on
// standard error.
int do_read(YRes* object, const char* file);

}  // namespace foundation
