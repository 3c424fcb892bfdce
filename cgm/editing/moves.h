#pragma once
// What moving, pasting and showing a GPE share: its group record, its box and its clip record.

namespace cgm {

struct GPE;
struct HashTables;

// Gives the GPE a group record (0, 0, visible) if it has none: 0, or 2 with the allocator's message.
int EnsureGroup(GPE* gpe, char* message);
void MoveBox(GPE* gpe, float dx, float dy);
// The clip rectangle, if any, moved and shared through the clip table: 0, or 2 with its message.
int MoveClip(GPE* gpe, float dx, float dy, HashTables* hash, char* message);

}  // namespace cgm
