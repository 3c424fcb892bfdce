#pragma once
// Recognition of a binary metafile and reading of its elements.
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace cgm {

struct DATA;

// Reads 16-bit words as stored from the file's position until one is not 0: 0 with the word and
// the number of zero words before it (2 standing for 2 or more), or 1 when the file ends first.
int FirstWord(std::FILE* file, unsigned* word, int* zeroWords);

// Whether a header word, as stored or with its two bytes exchanged, is BEGIN METAFILE.
bool IsBeginMetafile(unsigned word);
bool IsSwappedBeginMetafile(unsigned word);

// The first non-zero 16-bit word must be BEGIN METAFILE as stored (swapFlag 0) or with its bytes
// exchanged (swapFlag 1). 0 with the file back at its start, or 1 with the CGM message.
int ValidateFile(std::FILE* file, int* swapFlag, char* message);

// Reads exactly n bytes in the standard order: 0, or 1 with the FREAD message naming the file
// position after the short read.
int ReadVerify(void* buffer, int n, std::FILE* file, int swapFlag, char* message);

// Reads the header word of the element at the file's position: 0 or 1 (FREAD).
int ReadHeader(std::FILE* file, int swapFlag, int* elementClass, int* id, int* length, char* message);

// Reads the parameters of the element whose header was just read into the element area
// (length in: the header's length field; out: the parameter length), pad byte included:
// 0, or 1 with the FREAD or SIZE message.
int ReadElement(int swapFlag, std::FILE* file, int* length, DATA* data, char* message);

// Moves n bytes on: 0, or 1 with FREAD when the file ends first.
int SkipBytes(std::FILE* file, std::size_t n, char* message);

// Moves past the parameters of the element whose header was just read, partition by partition
// (length in: the header's length field; out: the parameter length): 0, or 1 with FREAD.
int SkipElement(int swapFlag, std::FILE* file, int* length, char* message);

// Reads the element at a file offset again (a display-list record's element offset): header and
// parameters. length receives the parameter length; 0 or 1.
int ReReadElement(std::int64_t elementOffset, int swapFlag, DATA* data, std::FILE* file, int* length, char* message);

// Seeks to the element at a file offset and reads only its header; length receives the header's
// length field. 0 or 1.
int ReadOctets(std::FILE* file, std::int64_t offset, int swapFlag, int* length, char* message);

// What a display list knows of the length of an element whose parameters are streamed, never read
// whole (a CELL ARRAY): its header's length field and, in the long form, its first partition's
// length and continuation bit above the field's five bits. The field alone is the same for every
// long element; the first partition tells one long element from another of another size.
std::uint32_t StreamedLength(int lengthField, int firstPartition, bool more);

// An element as a display list knows it from the scan: where it starts, its class and id, and
// its parameter length (for a streamed element, its StreamedLength).
struct KnownElement {
    std::int64_t offset;
    int elementClass;
    int id;
    std::int64_t length;
};

// ReadOctets and ReReadElement of a known element: they read on only while the file holds that
// element there, else end with 1 and the CHANGED message (the file was rewritten since the scan).
// The header must have the known class and id; ReadKnownOctets wants the known StreamedLength
// (and leaves the file after the header word, as ReadOctets), ReReadKnownElement the known
// parameter length, and reads no parameter byte beyond it.
int ReadKnownOctets(std::FILE* file, const KnownElement& known, int swapFlag, int* length, char* message);
int ReReadKnownElement(std::FILE* file, const KnownElement& known, int swapFlag, DATA* data, int* length,
                       char* message);

}  // namespace cgm
