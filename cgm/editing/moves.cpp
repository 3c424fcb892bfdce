/*
 * Gives a GPE the pieces that moving, pasting and showing it change: a group record made on first
 * need, a box shifted in place, and a clip rectangle replaced by a shifted rectangle shared
 * through the clip table.
 */
#include "cgm/editing/moves.h"

#include "cgm/display/gpe.h"
#include "cgm/display/hash.h"
#include "cgm/stream/memory.h"

namespace cgm {

int EnsureGroup(GPE* gpe, char* message)
{
    if (gpe->group) return 0;
    void* block;
    if (int status = yMalloc(&block, sizeof(GPE_GROUP), 1, message)) return status;
    gpe->group = static_cast<GPE_GROUP*>(block);
    *gpe->group = GPE_GROUP{0.0f, 0.0f, 0};
    return 0;
}

void MoveBox(GPE* gpe, float dx, float dy)
{
    gpe->box[0] += dx;
    gpe->box[1] += dy;
    gpe->box[2] += dx;
    gpe->box[3] += dy;
}

int MoveClip(GPE* gpe, float dx, float dy, HashTables* hash, char* message)
{
    if (!gpe->clip) return 0;
    const float moved[4] = {gpe->clip[0] + dx, gpe->clip[1] + dy, gpe->clip[2] + dx, gpe->clip[3] + dy};
    auto* shared = static_cast<float*>(HashIt(&hash->clip, moved, message));
    // A null from the table leaves the GPE's old clip pointer in place and returns 2.
    if (!shared) return 2;
    gpe->clip = shared;
    return 0;
}

}  // namespace cgm
