#pragma once
// Colours: indexes and direct components as the metafile's colour modes and precisions give them.
#include <cstddef>
#include <cstdint>

namespace cgm {

struct CGM;
struct COLOR;
struct HashTables;

// Bytes of one colour at the state's colour selection mode and precisions.
std::size_t ColorBytes(const CGM* cgm);

// One colour: indexed mode reads an unsigned index at COLOUR INDEX PRECISION into indexOut (an
// index above 4095 counts an invalid colour index and keeps its low 12 bits); direct mode reads
// three unsigned components at COLOUR PRECISION and scales them into rgbOut. 0 or the scaling's
// status.
int GetColor(const std::uint8_t* bytes, std::size_t available, COLOR* rgbOut, int* indexOut, CGM* cgm,
             HashTables* hash, char* message);

// Scales direct components from COLOUR VALUE EXTENT to 0-255 (low 8 bits, no clamping; a
// component whose extent is empty is 0). 0, or the colour tracking's failure.
int ToRGB255(int r, int g, int b, COLOR* out, const CGM* cgm, HashTables* hash, char* message);

// The table entry of an index: above 4095 it counts an invalid colour index and keeps its low
// 12 bits; above the highest defined index it counts an undefined colour index and is black.
// Returns the index used.
int LookupColor(int index, COLOR* out, const COLOR table[], int highestDefined);

// The RGB of a colour attribute: the stored bytes in direct mode, the current colour table's
// entry of the stored index in indexed mode.
void GetRGBColor(COLOR* out, const COLOR* stored, int storedIndex, const CGM* cgm);

}  // namespace cgm
