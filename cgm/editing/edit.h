#pragma once
// The editing interface for an editing host: commands that change a GPE after the scan (records,
// place, visibility), paste copies of GPEs and insert new primitives, each returning the command
// that undoes it and the boxes to repaint.
#include <cstdint>

#include "cgm/display/gpe.h"

namespace cgm {

struct CGM;
struct DATA;
struct HashTables;
struct AddedGpeLists;
struct LINE_ATTRIBUTES;
struct SHAPE_ATTRIBUTES;
struct MARKER_ATTRIBUTES;
struct TEXT_ATTRIBUTES;

// One operand word of an edit command: a record or GPE pointer, a float or an integer by command.
union EditWord {
    const void* record;
    const GPE* gpe;
    float f;
    std::int32_t i;
};

struct EDIT_COMMAND {
    std::uint32_t flags;
    EditWord word1, word2, word3;
};

// Command flags, in the order they are tested.
enum : std::uint32_t {
    kNoOpCommand = 0x0001,           // does nothing (the undo of a string replacement)
    kLineCommand = 0x0002,
    kShapeCommand = 0x0004,
    kMarkerCommand = 0x0010,
    kTextCommand = 0x0008,
    kTextStringCommand = 0x0080,
    kMoveCommand = 0x0020,
    kVisibilityCommand = 0x0040,
    kPasteAfterCommand = 0x0100,
    kPasteBeforeCommand = 0x0200,
    kInsertAfterCommand = 0x0400,
    kInsertBeforeCommand = 0x0800,
    kGroupLineCommand = 0x1000,
    kGroupShapeCommand = 0x2000,
    kGroupMarkerCommand = 0x8000,
    kGroupTextCommand = 0x4000,
};

// Applies the first command of the flags to gpe (paste and insert make a node instead, returned
// in newGpe, which is null otherwise). The boxes receive the GPE's box before and after; the undo
// command and the metafile's edited flag are written only when the edit completes. text: the new
// string of a string replacement, the string of an inserted TEXT. 0, 1, 2 or a callee's status.
int ProcessCommand(const EDIT_COMMAND* command, EDIT_COMMAND* undo, GPE* gpe, float oldBox[4], float newBox[4],
                   const char* text, HashTables* hash, DATA* data, CGM* cgm, AddedGpeLists* added, GPE** newGpe,
                   int pasteFirst, int pasteContinue, char* message);

// A new primitive from DATA (flag area: number of coordinate values, then the kind; point area:
// the coordinates) written to the aux metafile, its node linked into the before or after list.
// 0, or 1 with the message (nothing linked), or 2.
int InsertGpe(DATA* data, CGM* cgm, HashTables* hash, AddedGpeLists* added, const EDIT_COMMAND* command, float box[4],
              const char* text, GPE** newGpe, char* message);

// A visible copy of the command's GPE moved by (word 2, word 3), linked into a list. pasteFirst and
// pasteContinue keep a set pasted before the metafile in order. 0, 1 or 2 with the message.
int Paste(AddedGpeLists* added, HashTables* hash, const EDIT_COMMAND* command, float box[4], GPE** newGpe,
          int pasteFirst, int pasteContinue, char* message);

// The GPE's record with the fields of the command's mask taken from the command's record.
void SetGroupLineAttributes(const EDIT_COMMAND* command, LINE_ATTRIBUTES* out, const GPE* gpe);
void SetGroupShapeAttributes(const EDIT_COMMAND* command, SHAPE_ATTRIBUTES* out, const GPE* gpe);
void SetGroupMarkerAttributes(const EDIT_COMMAND* command, MARKER_ATTRIBUTES* out, const GPE* gpe);
void SetGroupTextAttributes(const EDIT_COMMAND* command, TEXT_ATTRIBUTES* out, const GPE* gpe);

// Rotation of the character orientation vectors by one of eleven angles (index 0 to 10: 0, 15, 30,
// 45, 60, 90, then -15 to -90 degrees), with six-decimal sines and cosines. Any other index rotates
// by nothing.
void RotateVectors(float base[2], float up[2], int degreeIndex);
// The index of the opposite angle; 0 for 0 and any index outside 1 to 10.
int GetOppositeDegreeIndex(int degreeIndex);
// The first index whose rotation of (1, 0) is exactly the vector, else 0.
int GetDegreeIndex(const float vector[2]);

}  // namespace cgm
