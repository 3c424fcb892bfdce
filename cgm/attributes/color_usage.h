#pragma once
// Colour tracking: how often each direct colour occurs, counted as the colours are scaled
// (ToRGB255) while tracking is on. Off unless a host turns it on.

namespace cgm {

struct COLOR_USAGE;
struct HashTables;

void TrackColorUsage(bool on = true);
bool ColorUsageTracked();

// Counts one occurrence of the colour: 0, or 2 with the allocator's message.
int RecordColor(int r, int g, int b, HashTables* hash, char* message);

// "Color: (%3d, %3d, %3d), Count: %d" for every colour counted.
void DumpColorHashTable(const HashTables* hash);

// Every colour counted in one malloc'd array (*out, n entries), most frequent first: 0 or 2.
int GetMostPopularColors(const HashTables* hash, COLOR_USAGE** out, int* n, char* message);
// Orders by count, largest first (qsort convention).
int ColorCountCompare(const void* a, const void* b);

}  // namespace cgm
