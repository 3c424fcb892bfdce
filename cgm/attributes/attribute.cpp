#include "cgm/attributes/attribute.h"

#include "cgm/stream/counters.h"

namespace cgm {

// Attributes are read and passed over; ids outside the standard's 1-35 are counted.
int Attribute(int id, int, DATA*, CGM*, HashTables*, char*)
{
    if (id < 1 || id > 35) UndefinedAttribute();
    return 0;
}

}  // namespace cgm
