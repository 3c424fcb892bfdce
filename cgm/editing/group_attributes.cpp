// Group attribute commands: the GPE's record with the masked fields taken from a source record.
#include "cgm/editing/edit.h"
#include "cgm/primitives/records.h"

namespace cgm {

namespace {

// The caller must ensure that word 1 of the command points to a record of this type.
template <typename Record>
const Record& Source(const EDIT_COMMAND* command)
{
    return *static_cast<const Record*>(command->word1.record);
}

// Copies one field when its bit is set in the mask. Fields that go together are tested inline
// instead.
template <typename Field>
void Take(Field& to, const Field& from, std::uint32_t mask, std::uint32_t bit)
{
    if (mask & bit) to = from;
}

}  // namespace

// Starts from a full copy of the GPE's own record, then takes width (bit 1), type (2) and colour
// (4) from the source. For example, mask 5 takes width and colour and keeps the GPE's type.
void SetGroupLineAttributes(const EDIT_COMMAND* command, LINE_ATTRIBUTES* out, const GPE* gpe)
{
    const auto& s = Source<LINE_ATTRIBUTES>(command);
    // The mask is word 2 of the command, read as an integer.
    const auto mask = static_cast<std::uint32_t>(command->word2.i);
    *out = *static_cast<const LINE_ATTRIBUTES*>(gpe->record);
    Take(out->width, s.width, mask, 1);
    Take(out->type, s.type, mask, 2);
    Take(out->color, s.color, mask, 4);
}

// Bits 1 to 128 each take one field. 0x100 takes both reference point coordinates together and
// 0x200 both pattern dimensions. Higher bits are ignored.
void SetGroupShapeAttributes(const EDIT_COMMAND* command, SHAPE_ATTRIBUTES* out, const GPE* gpe)
{
    const auto& s = Source<SHAPE_ATTRIBUTES>(command);
    const auto mask = static_cast<std::uint32_t>(command->word2.i);
    *out = *static_cast<const SHAPE_ATTRIBUTES*>(gpe->record);
    Take(out->interiorStyle, s.interiorStyle, mask, 1);
    Take(out->edgeVisibility, s.edgeVisibility, mask, 2);
    Take(out->fillColor, s.fillColor, mask, 4);
    Take(out->edgeType, s.edgeType, mask, 8);
    Take(out->edgeWidth, s.edgeWidth, mask, 16);
    Take(out->edgeColor, s.edgeColor, mask, 32);
    Take(out->hatchIndex, s.hatchIndex, mask, 64);
    Take(out->pattern, s.pattern, mask, 128);
    if (mask & 0x100) {
        out->fillReferencePoint[0] = s.fillReferencePoint[0];
        out->fillReferencePoint[1] = s.fillReferencePoint[1];
    }
    if (mask & 0x200) {
        out->patternWidth = s.patternWidth;
        out->patternHeight = s.patternHeight;
    }
}

void SetGroupMarkerAttributes(const EDIT_COMMAND* command, MARKER_ATTRIBUTES* out, const GPE* gpe)
{
    const auto& s = Source<MARKER_ATTRIBUTES>(command);
    const auto mask = static_cast<std::uint32_t>(command->word2.i);
    *out = *static_cast<const MARKER_ATTRIBUTES*>(gpe->record);
    Take(out->size, s.size, mask, 1);
    Take(out->color, s.color, mask, 2);
    Take(out->type, s.type, mask, 4);
}

void SetGroupTextAttributes(const EDIT_COMMAND* command, TEXT_ATTRIBUTES* out, const GPE* gpe)
{
    const auto& s = Source<TEXT_ATTRIBUTES>(command);
    const auto mask = static_cast<std::uint32_t>(command->word2.i);
    *out = *static_cast<const TEXT_ATTRIBUTES*>(gpe->record);
    Take(out->height, s.height, mask, 1);
    Take(out->path, s.path, mask, 2);
    Take(out->horizontalAlignment, s.horizontalAlignment, mask, 4);
    Take(out->verticalAlignment, s.verticalAlignment, mask, 8);
    Take(out->continuousHorizontal, s.continuousHorizontal, mask, 16);
    Take(out->continuousVertical, s.continuousVertical, mask, 32);
    Take(out->spacing, s.spacing, mask, 64);
    Take(out->expansion, s.expansion, mask, 128);
    // Either vector bit rotates the GPE's own base and up vectors by the angle index in word 3,
    // rather than copying the source's. For example, index 2 turns both by 30 degrees, and an
    // index outside 0 to 10 leaves them as they were.
    if (mask & 0x300) RotateVectors(out->base, out->up, command->word3.i);
    Take(out->color, s.color, mask, 0x400);
    if (mask & 0x800) {
        // The source record's TrueType flag is the one made for its font.
        out->font = s.font;
        out->trueType = s.trueType;
    }
}

}  // namespace cgm
