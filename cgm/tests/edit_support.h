#pragma once
// What the editing tests share: the caller's storage of an edit (tables, DATA, metafile state,
// added lists) and display-list records made by hand.
#include <memory>

#include "cgm/display/gpe.h"
#include "cgm/display/hash.h"
#include "cgm/editing/added.h"
#include "cgm/editing/edit.h"
#include "cgm/state/cgm.h"
#include "cgm/stream/data.h"
#include "cgm/stream/messages.h"

namespace edit_test {

struct Editing {
    Editing() { cgm::HashInit(&hash); }
    ~Editing()
    {
        cgm::AddedGpesInit(&added);
        cgm::HashFreeAll(&hash);
    }
    Editing(const Editing&) = delete;
    Editing& operator=(const Editing&) = delete;

    // ProcessCommand with this storage.
    int run(const cgm::EDIT_COMMAND& command, cgm::GPE* gpe, const char* text = nullptr, int pasteFirst = 0,
            int pasteContinue = 0)
    {
        return cgm::ProcessCommand(&command, &undo, gpe, oldBox, newBox, text, &hash, data.get(), &state, &added,
                                   &made, pasteFirst, pasteContinue, message);
    }

    cgm::HashTables hash;
    std::unique_ptr<cgm::DATA> data = std::make_unique<cgm::DATA>();
    cgm::CGM state{};
    cgm::AddedGpeLists added;
    cgm::EDIT_COMMAND undo{};
    float oldBox[4] = {};
    float newBox[4] = {};
    cgm::GPE* made = nullptr;
    char message[cgm::kMessageSize] = {};
};

// A display-list record of a kind with a record shared through its table and a box; its group
// record (made by edits) freed with it.
struct OwnedGpe {
    OwnedGpe(int kind, void* record, float x0, float y0, float x1, float y1)
    {
        gpe.kind = kind;
        gpe.record = record;
        gpe.box[0] = x0;
        gpe.box[1] = y0;
        gpe.box[2] = x1;
        gpe.box[3] = y1;
    }
    ~OwnedGpe() { cgm::ReleaseGpe(&gpe); }
    OwnedGpe(const OwnedGpe&) = delete;
    OwnedGpe& operator=(const OwnedGpe&) = delete;
    cgm::GPE gpe{};
};

inline cgm::EDIT_COMMAND Command(std::uint32_t flags, const void* record = nullptr, int word2 = 0, int word3 = 0)
{
    cgm::EDIT_COMMAND c{};
    c.flags = flags;
    c.word1.record = record;
    c.word2.i = word2;
    c.word3.i = word3;
    return c;
}

inline cgm::EDIT_COMMAND FloatCommand(std::uint32_t flags, float w1, float w2, float w3 = 0)
{
    cgm::EDIT_COMMAND c{};
    c.flags = flags;
    c.word1.f = w1;
    c.word2.f = w2;
    c.word3.f = w3;
    return c;
}

}  // namespace edit_test
