#pragma once
// The fuzz input as a file: the parsers under test read files by path.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A private directory of this process (mkdtemp, mode 0700, under TMPDIR or /tmp), ending
// with '/', removed when the process ends. YDNPRG and YDNWRK name it, so that the program
// and work files the code under test looks for are the ones a target writes there; standard
// input reads /dev/null, so that no input can make a parser wait on the terminal.
const std::string& scratch_dir();

// Copies every file of the directory (its path ending with '/') into the scratch directory,
// replacing files of the same names: the shipped fonts that a target's code finds in $YDNPRG.
void copy_into_scratch(const std::string& dir);

// Writes the data to the named file in the scratch directory, replacing its contents, and
// returns the file's path.
std::string write_input(const char* name, const uint8_t* data, size_t size);

}  // namespace fuzz
