/*
 * Splits a header word into class, id and length, and a partition word into length and
 * continuation flag.
 */
#include "cgm/stream/header.h"

namespace cgm {

void GetClassElementOctets(int word, int* elementClass, int* id, int* length)
{
    *elementClass = (word >> 12) & 0xf;
    *id = (word >> 5) & 0x7f;
    *length = word & 0x1f;
}

int GetLongFormOctets(int word, int* length)
{
    *length = word & 0x7fff;
    return (word >> 15) & 1;
}

}  // namespace cgm
