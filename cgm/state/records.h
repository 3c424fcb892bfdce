#pragma once
// Records that the caller owns and hands through the interpreter: the display list, the
// attribute hash tables, the stroke-font catalogue and the editing layer's added lists.

namespace cgm {

struct GPE;
struct HashTables;
struct FONT_DATA;
struct AddedGpeLists;

}  // namespace cgm
