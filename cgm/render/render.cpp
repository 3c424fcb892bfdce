#include "cgm/render/render.h"

#include <cstring>

namespace cgm {

namespace {

using AnySlot = void (*)();

// The slots are function pointers laid out in order without padding (render.h); one is read
// through its bytes.
bool Filled(const render_struct* render, int slot)
{
    AnySlot function;
    std::memcpy(&function, reinterpret_cast<const unsigned char*>(render) + slot * sizeof(AnySlot), sizeof function);
    return function != nullptr;
}

}  // namespace

int SlotOfKind(int kind)
{
    if (kind >= 1 && kind <= 3) return kind - 1;
    if (kind >= 4 && kind <= 6) return kTextSlot;
    if (kind >= 7 && kind <= 10) return kind - 3;
    if (kind >= 11 && kind <= 19) return kind - 2;
    if (kind == 20) return kPipSlot;
    return -1;
}

int FunctionExists(int kind, const render_struct* render)
{
    const int slot = SlotOfKind(kind);
    return slot < 0 || Filled(render, slot);
}

}  // namespace cgm
