#pragma once
// The element header word and the long form's partition word.

namespace cgm {

// Splits a header word: class (bits 15-12), id (11-5), parameter length (4-0; 31: long form).
void GetClassElementOctets(int word, int* elementClass, int* id, int* length);
// A partition word: its length (bits 14-0) into length; 1 when another partition follows.
int GetLongFormOctets(int word, int* length);

inline constexpr int kLongForm = 31;

}  // namespace cgm

namespace cgm {

inline bool IsEndMetafile(int elementClass, int id) { return elementClass == 0 && id == 2; }

}  // namespace cgm
