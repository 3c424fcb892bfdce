#pragma once
// The pattern table: the patterns of PATTERN TABLE elements by index (0-4095), the newest of an
// index in force; one more head (4096) for larger indexes and for the patterns of a pattern
// file. A pattern file is a text file of named patterns that can be read and written.

namespace cgm {

struct COLOR;
struct CGM;
struct HashTables;

inline constexpr int kPatternHeads = 4097;
inline constexpr int kFileHead = 4096;

struct PATTERN {
    char* name;                  // or null
    int nx;                      // cells per row
    int ny;                      // rows
    COLOR** rows;                // ny rows of nx colours
};

// Heads 0-4095 emptied (not freed); the walk of GetNextPattern restarted.
void PatternListCreate();
// Every pattern of heads 0-4095 freed with its rows, then PatternListCreate. The file head stays.
void PatternListDestroy();

// A pattern of nx x ny cells from values (three components a cell in direct colour, one index
// in indexed colour) in front of the index's head; an index above 4095 is reported and becomes
// 0 (negative) or index AND 4096. 0, or the colour scaling's or the allocator's status.
int PatternListInsert(int index, const int* values, int nx, int ny, CGM* cgm, HashTables* hash, char* message);

// The newest pattern of an index 0-4096, or null.
void GetPattern(PATTERN** out, int index);

// A pattern made by a host: into the first empty head 0-4095, else in front of head 1. 0 or 2.
int InsertCreatedPattern(PATTERN* pattern, char* message);

// Walks every pattern of every head; out receives null (result 0) at the end.
int GetNextPattern(PATTERN** out);
void GetNextPattern_FirstCallInit();

// A pattern (name copied, may be null) with its rows allocated, or null with the message.
PATTERN* NewPatternCreate(const char* name, int nx, int ny, char* message);
// Allocates the pattern's ny rows of nx colours: 0 or 2.
int PatternCreateTable(PATTERN* pattern, char* message);
void FreePatternPtr(PATTERN* pattern);

// Pattern files. ReadPatternFile: the patterns read become the file head; their number, or -1
// with the message. WritePatternFile: the file head's patterns: 0, or 1 with the message.
int ReadPatternFile(const char* path, char* message);
int WritePatternFile(const char* path, char* message);

// Compares ignoring the case of letters; stops at the first difference, or where a letter faces a
// non-letter.
int strcmp_ic(const char* a, const char* b);

}  // namespace cgm
