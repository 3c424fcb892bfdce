#pragma once
// Lexer and value readers of the request parameter file.
#include <cstdint>
#include <cstdio>
#include <string>

namespace raster {

// Next keyword (at most 4095 characters); its length, 0 at the end of the file. A line end
// that ends the word is left for the value reader.
int read_keyword(FILE* file, std::string* word);
// A string value: the rest of the line, or the text between double quotes; crosses line
// ends while it has seen only blanks and '='. Trailing blanks and quotes are removed.
std::string parse_chars(FILE* file);
// One value from the rest of the line, or n of 2 or more as a bare list on the keyword's line
// or a parenthesised list opened there. Returns how many were stored; the others keep their
// values. Text without a digit ("-", the 'e' of a word) is no number: it ends the list. A value
// the engine cannot hold (an integer past 32 bits or written as a real, a real that is not
// finite or spelled so, text that is only partly a number) ends the list unread and makes the
// result kNotHeld; the values before it are stored.
inline constexpr int kNotHeld = -1;
int parse_ints(FILE* file, int32_t* out, int n);
int parse_floats(FILE* file, double* out, int n);
// The end of the file, or a read error that ends it as well.
bool end_of_input(FILE* file);
// Skips the rest of the current line.
void l_ignore(FILE* file);
// Message 13 "<keyword> : <text>", fatal (exit 5) or a warning.
void keyword_error(const char* keyword, const char* text, bool fatal = false);

}  // namespace raster
