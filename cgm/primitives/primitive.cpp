#include "cgm/primitives/primitive.h"

#include "cgm/stream/counters.h"

namespace cgm {

// Primitives are read and passed over; ids outside the standard's 1-19 are counted.
int GraphicalPrimitive(int id, int, DATA*, CGM*, char*)
{
    if (id < 1 || id > 19) UndefinedGraphicalPrimitive();
    return 0;
}

}  // namespace cgm
