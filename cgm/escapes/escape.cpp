#include "cgm/escapes/escape.h"

#include "cgm/stream/counters.h"

namespace cgm {

// ESCAPE (id 1) is read and passed over; any other id is counted.
int Escape(int id, int, DATA*, CGM*, std::FILE*, HashTables*, char*)
{
    if (id != 1) UndefinedEscape();
    return 0;
}

}  // namespace cgm
