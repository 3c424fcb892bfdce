#pragma once
// Helpers of the stroke-font library: the font directory, fuzzy and trimmed names, paths and
// a sorted directory listing.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cgm {

// The font directory from YDNPRG: 1 when it names a directory (directory receives the value),
// else 0 with the message set.
int GetVerifyYdnprg(std::string& directory, char* message);

// The name in upper case without underscores and without characters outside 33-126.
std::string GetFuzzString(const char* src);
// The text without leading and trailing white space.
std::string RemoveBlanks(const char* src);
// A malloc'd copy, or null.
char* ystrdup(const char* src);

// The font directory the text engine reads fonts from (ending with the separator).
void set_fontlib(const char* directory);
const char* ygetenv();

const char* getSeparator();
char getSeparatorChar();
void stripSeparator(std::string& path);   // removes every trailing '/' and '\'
void ensureSeparator(std::string& path);  // appends "/" to a non-empty path

// The entries of a directory, sorted by name so that ties between equally good fonts do not
// depend on the file system.
struct DirectoryListing {
    std::string path;  // trailing separators stripped
    std::vector<std::string> names;
    std::size_t next = 0;     // entry after the current one
    bool positioned = false;  // hasMoreEntries has moved onto an entry
};
// Null with the message set when the directory cannot be read.
DirectoryListing* getDirectory(const char* path, char* message);
// Advances to the next entry; false at the end.
bool hasMoreEntries(DirectoryListing* listing);
// The listing's path (when directoryOut is given) and the current entry's name (empty when
// there is none).
void nextEntry(DirectoryListing* listing, std::string* directoryOut, std::string* nameOut);
void destroy(DirectoryListing* listing);

// The next line of a text file as fgets reads it into 255 bytes: up to and with its line feed,
// at most 254 characters (the rest of a longer line comes as the next line). False at the end.
bool ReadTextLine(std::FILE* file, std::string& line);

// True when both files can be examined and the first was modified before the second.
bool OlderThan(const char* path, const char* other);

// Replaces a file with the bytes through a fresh temporary beside it (mkstemp, mode 0666 less
// the umask), renamed over it only once written and closed whole: nobody else can write it in
// between, a reader never sees half of it and a symbolic link in its place is replaced, not
// followed. False, with the old file untouched, on any failure.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// snprintf into a catalogue message buffer (kFontMessageSize bytes).
void FontMessage(char* message, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace cgm
