#pragma once
// Colour-table snapshots: copies of the colour table in force, handed to the records that must
// keep the colours they were read with (cell arrays, traces); and the fixed 4096-colour cube
// that stands in for a colour table when colours are direct.

namespace cgm {

struct COLOR;

// The cube loaded, the changed flag cleared, the snapshot list emptied (not freed).
void ColorTableInit();
// Set by every COLOUR TABLE element; cleared when a snapshot is handed out.
void ColorTableChangedSet(int flag);
int ColorTableChangedGet();

// The table a record keeps: the cube for direct colour; for indexed colour the current snapshot
// of entries 0 to highestIndex, a new one when there is none yet or the table changed since.
// 0, or 2 with the allocator's message (out null).
int ColorTableGetCurrent(const COLOR** out, int highestIndex, const COLOR table[], int direct, char* message);

// A new snapshot of count entries appended to the list, which becomes the current one: 0 or 2.
int ColorTableNodeCreate(int count, const COLOR* colors, char* message);

// 4096 for the cube, a snapshot's entry count for its array, 0 for anything else.
int ColorTableGetNumEntries(const COLOR* table);

// Frees every snapshot and initialises again.
void ColorTableListFree();

// Entry (r4 x 256 + g4 x 16 + b4) = (17 r4, 17 g4, 17 b4).
void ColorTable4096Load(COLOR* cube);
// The cube entry nearest below a colour.
int RGBto4096(const COLOR* color);

}  // namespace cgm
