#pragma once
// Allocation with the interpreter's message, and the allocation tracking list.
#include <cstddef>

namespace cgm {

// Allocates size x count bytes into *out: 0, or 2 with "%YQB-F-MALLOC, Could not allocate %d bytes."
// in message (also for a negative or overflowing request); *out is then null.
int yMalloc(void** out, int size, int count, char* message);
void Free(void* p);

// A list of (address, size) entries with a running total of the sizes added. Nothing in the
// interpreter calls it; Defaults empties it.
void AddMallocEntry(void* address, int size);
int RmMallocEntry(void* address);  // the entry's size, 0 when unknown
void FreeMallocEntries();          // empties the list (the memory listed stays the caller's)
void ZeroMallocTotal();            // total 0, list emptied
void PrintMallocTotal();           // entries, sum of their sizes, running total

}  // namespace cgm
