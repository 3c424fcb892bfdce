#pragma once
// The editing layer's primitives outside the display list: pasted and inserted GPEs in a list
// drawn before the metafile's own primitives and one drawn after them, and the aux metafile that
// holds the elements of inserted ones.
#include <string>

#include "cgm/display/gpe.h"

namespace cgm {

struct AddedGpe {
    GPE gpe;
    AddedGpe* next;
};

struct AddedGpeLists {
    AddedGpe* before;
    AddedGpe* after;
    AddedGpe* afterTail;
};

// Empties the lists (the nodes are not freed).
void AddedGpesInit(AddedGpeLists* lists);

// The aux metafile's name, "$HOME/.<process id>.aux": 0, or 1 with the message without HOME.
int GetAuxFileName(std::string& name, char* message);

}  // namespace cgm
