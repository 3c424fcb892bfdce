#pragma once
// The editing layer's primitives outside the display list: pasted and inserted GPEs in a list
// drawn before the metafile's own primitives and one drawn after them, and the aux metafile that
// holds the elements of inserted ones.
#include <cstdio>
#include <string>

#include "cgm/display/gpe.h"

namespace cgm {

struct CGM_PLUS_TRACE_DISPLAY;

struct AddedGpe {
    GPE gpe;
    AddedGpe* next;
};

struct AddedGpeLists {
    AddedGpe* before = nullptr;
    AddedGpe* after = nullptr;
    AddedGpe* afterTail = nullptr;
};

// Frees the nodes of both lists (with their group, values and copied trace records; shared
// attribute and clip records stay in their tables), empties the lists and forgets the paste state.
void AddedGpesInit(AddedGpeLists* lists);

// What a paste before the metafile continues from, for the whole process: the last node pasted
// into a before list, and the trace display the pasted traces of one CGM+ display share.
struct PasteState {
    const AddedGpeLists* lists = nullptr;  // the lists lastPasted belongs to
    AddedGpe* lastPasted = nullptr;
    CGM_PLUS_TRACE_DISPLAY* traceDisplay = nullptr;
};
PasteState& CurrentPasteState();

// The aux metafile's name, "$HOME/.<process id>.aux": 0, or 1 with
// "%YQB-E-ENV, Could not get $HOME to access aux file." without HOME.
int GetAuxFileName(std::string& name, char* message);

// Opens the aux metafile for appending: the first time in the process (or after RmAuxFile) it is
// made afresh and private, a stale regular file of the same user removed first; later it must
// still be that file. A link or a file of another kind or owner at the name is never followed.
// 0, or 1 with "%YQB-E-AUX, Could not open aux file: <path>" (or the HOME message).
int GetAuxFile(std::FILE** stream, char* message);

// The aux metafile for reading, never through a link; null when it cannot be opened.
std::FILE* OpenAuxFileForReading(const std::string& name);

// Deletes the aux metafile when its name can be made.
void RmAuxFile();

}  // namespace cgm
