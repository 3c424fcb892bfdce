// Edits of display-list records: every command and its undo, the boxes to repaint, the masks of
// the group commands, the degree tables, moves of CGM+ traces, and pastes into the added lists.
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/primitives/records.h"
#include "cgm/traces/records.h"
#include "edit_support.h"

namespace {

using edit_test::Command;
using edit_test::Editing;
using edit_test::FloatCommand;
using edit_test::OwnedGpe;

std::vector<float> Box(const float b[4]) { return {b[0], b[1], b[2], b[3]}; }

// The helpers below fill fields with distinct values, so compares and masks can tell the fields
// apart.
cgm::LINE_ATTRIBUTES Line(float width, int type, std::uint8_t red)
{
    cgm::LINE_ATTRIBUTES l{};
    l.width = width;
    l.type = static_cast<std::uint8_t>(type);
    l.color = {red, 0, 0};
    l.auxColor = {255, 255, 255};
    return l;
}

cgm::SHAPE_ATTRIBUTES Shape(float edgeWidth, int style, std::uint8_t green)
{
    cgm::SHAPE_ATTRIBUTES s{};
    s.interiorStyle = static_cast<std::uint8_t>(style);
    s.edgeVisibility = 1;
    s.fillColor = {0, green, 0};
    s.edgeType = 1;
    s.edgeWidth = edgeWidth;
    s.edgeColor = {0, 0, green};
    s.hatchIndex = 1;
    s.fillReferencePoint[0] = 1;
    s.patternWidth = 2;
    s.patternHeight = 3;
    return s;
}

cgm::MARKER_ATTRIBUTES Marker(float size, int type)
{
    cgm::MARKER_ATTRIBUTES m{};
    m.size = size;
    m.type = static_cast<std::uint8_t>(type);
    m.color = {1, 2, 3};
    return m;
}

cgm::TEXT_ATTRIBUTES Text(std::uint8_t red)
{
    cgm::TEXT_ATTRIBUTES t{};
    t.height = 10;
    t.expansion = 1;
    t.base[0] = 1;
    t.up[1] = 1;
    t.color = {red, 0, 0};
    t.font = 1;
    return t;
}

TEST(Edit, NoCommandChangesNothing)
{
    Editing e;
    auto line = Line(1, 1, 0);
    OwnedGpe g(cgm::kPolylineKind, e.hash.line.share(&line, e.message), 0, 0, 5, 5);
    // Flags 0, 0x1 and 0x10000 each leave undo, both boxes, the edited state and the group
    // untouched.
    for (std::uint32_t flags : {0u, 0x1u, 0x10000u}) {
        // The preset undo and the sentinel boxes show whether the run wrote to them at all.
        e.undo = Command(0x77, nullptr, 7, 7);
        const float sentinel[4] = {-1, -1, -1, -1};
        std::memcpy(e.oldBox, sentinel, sizeof sentinel);
        std::memcpy(e.newBox, sentinel, sizeof sentinel);
        EXPECT_EQ(e.run(Command(flags, &line), &g.gpe), 0);
        EXPECT_EQ(e.undo.flags, 0x77u);
        EXPECT_EQ(Box(e.oldBox), Box(sentinel));
        EXPECT_EQ(Box(e.newBox), Box(sentinel));
        EXPECT_EQ(e.state.edited, 0);
        EXPECT_EQ(g.gpe.group, nullptr);
    }
}

TEST(Edit, LineWidthGrowsAndShrinksTheBoxByHalfTheChange)
{
    Editing e;
    auto thin = Line(1, 1, 0), thick = Line(3, 1, 0);
    void* shared = e.hash.line.share(&thin, e.message);
    OwnedGpe g(cgm::kPolylineKind, shared, 10, 20, 30, 40);
    ASSERT_EQ(e.run(Command(cgm::kLineCommand, &thick), &g.gpe), 0);
    EXPECT_EQ(Box(e.oldBox), (std::vector<float>{10, 20, 30, 40}));
    // Width 1 to 3 is a change of 2; half of it, 1, goes on each side: (10, 20, 30, 40) becomes
    // (9, 19, 31, 41).
    EXPECT_EQ(Box(e.newBox), (std::vector<float>{9, 19, 31, 41}));
    EXPECT_EQ(static_cast<cgm::LINE_ATTRIBUTES*>(g.gpe.record)->width, 3.0f);
    EXPECT_NE(g.gpe.record, static_cast<void*>(&thick));  // the table's copy
    EXPECT_EQ(e.state.edited, 1);
    EXPECT_EQ(e.undo.flags, cgm::kLineCommand);
    // The undo holds the previous shared record, so running it restores both the record and the
    // box.
    EXPECT_EQ(e.undo.word1.record, shared);
    const cgm::EDIT_COMMAND undo = e.undo;
    ASSERT_EQ(e.run(undo, &g.gpe), 0);
    EXPECT_EQ(Box(e.newBox), (std::vector<float>{10, 20, 30, 40}));
    EXPECT_EQ(g.gpe.record, shared);
}

// Every command applied and then undone gives back the record, the box, the clip and the group
// values it started from. (Showing has no such undo: its undo hides, whatever the state was.)
TEST(Edit, EveryCommandUndoes)
{
    auto line0 = Line(1, 1, 10), line1 = Line(2.5f, 3, 200);
    auto shape0 = Shape(1, 0, 10), shape1 = Shape(4, 1, 99);
    auto marker0 = Marker(1, 3), marker1 = Marker(6, 5);
    auto text0 = Text(0), text1 = Text(255);
    text1.path = 2;
    text1.horizontalAlignment = 3;
    text1.expansion = 1;
    struct Case {
        const char* name;
        int kind;
        const void* record;
        cgm::EDIT_COMMAND command;
    };
    // The third argument of Command is the group mask, for example 1 | 4 for the group line
    // command.
    const Case cases[] = {
        {"line", cgm::kPolylineKind, &line0, Command(cgm::kLineCommand, &line1)},
        {"shape", cgm::kPolygonKind, &shape0, Command(cgm::kShapeCommand, &shape1)},
        {"marker", cgm::kPolymarkerKind, &marker0, Command(cgm::kMarkerCommand, &marker1)},
        {"text colour and path", cgm::kTextKind, &text0, Command(cgm::kTextCommand, &text1)},
        {"group line", cgm::kPolylineKind, &line0, Command(cgm::kGroupLineCommand, &line1, 1 | 4)},
        {"group shape", cgm::kRectangleKind, &shape0, Command(cgm::kGroupShapeCommand, &shape1, 0x3ff)},
        {"group marker", cgm::kPolymarkerKind, &marker0, Command(cgm::kGroupMarkerCommand, &marker1, 7)},
        {"group text", cgm::kTextKind, &text0, Command(cgm::kGroupTextCommand, &text1, 0x400 | 2 | 4)},
        {"move", cgm::kPolylineKind, &line0, FloatCommand(cgm::kMoveCommand, 3.5f, -2.25f)},
        {"move ellipse", cgm::kEllipseKind, &shape0, FloatCommand(cgm::kMoveCommand, -100, 0.5f)},
        {"hide", cgm::kPolylineKind, &line0, Command(cgm::kVisibilityCommand, reinterpret_cast<const void*>(1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editing e;
        // The record goes into the table for its kind; polygons, rectangles and ellipses all use
        // the shape table.
        cgm::HashTable& table = c.kind == cgm::kPolylineKind ? e.hash.line
                                : c.kind == cgm::kPolymarkerKind ? e.hash.marker
                                : c.kind == cgm::kTextKind ? e.hash.text
                                                           : e.hash.shape;
        void* record = table.share(c.record, e.message);
        const float clip[4] = {0, 0, 50, 50};
        OwnedGpe g(c.kind, record, 10, 20, 30, 40);
        // The clip is shared through the clip table. A move shifts it, so after the undo both its
        // values and its pointer must match.
        g.gpe.clip = static_cast<float*>(e.hash.clip.share(clip, e.message));
        float* startClip = g.gpe.clip;
        cgm::EDIT_COMMAND command = c.command;
        // The hide case stores a non-null pointer in the case table; here it becomes the integer 1
        // the visibility command reads.
        if (command.flags == cgm::kVisibilityCommand) command.word1.i = c.command.word1.record ? 1 : 0;
        ASSERT_EQ(e.run(command, &g.gpe), 0) << e.message;
        const cgm::EDIT_COMMAND undo = e.undo;
        ASSERT_EQ(e.run(undo, &g.gpe), 0) << e.message;
        EXPECT_EQ(g.gpe.record, record);
        EXPECT_EQ(Box(g.gpe.box), (std::vector<float>{10, 20, 30, 40}));
        EXPECT_EQ(Box(g.gpe.clip), Box(clip));
        EXPECT_EQ(g.gpe.clip, startClip);  // the same shared copy
        // Only some commands attach a group, so its fields are checked only when one exists.
        if (g.gpe.group) {
            EXPECT_EQ(g.gpe.group->dx, 0.0f);
            EXPECT_EQ(g.gpe.group->dy, 0.0f);
            EXPECT_EQ(g.gpe.group->hidden, 0);
        }
    }
}

TEST(Edit, MoveTranslatesTheGroupBoxAndClip)
{
    Editing e;
    auto line = Line(1, 1, 0);
    const float clip[4] = {0, 0, 50, 50};
    OwnedGpe g(cgm::kPolylineKind, e.hash.line.share(&line, e.message), 10, 20, 30, 40);
    g.gpe.clip = static_cast<float*>(e.hash.clip.share(clip, e.message));
    // The two moves add up: dx 5 + 1 = 6 and dy -1 + 1 = 0, and the clip moves by the same
    // amounts.
    ASSERT_EQ(e.run(FloatCommand(cgm::kMoveCommand, 5, -1, 0), &g.gpe), 0);
    ASSERT_EQ(e.run(FloatCommand(cgm::kMoveCommand, 1, 1, 0), &g.gpe), 0);
    ASSERT_NE(g.gpe.group, nullptr);
    EXPECT_EQ(g.gpe.group->dx, 6.0f);
    EXPECT_EQ(g.gpe.group->dy, 0.0f);
    EXPECT_EQ(Box(g.gpe.clip), (std::vector<float>{6, 0, 56, 50}));
    // oldBox is the box after the first move and newBox the box after the second, so only the last
    // step is repainted.
    EXPECT_EQ(Box(e.oldBox), (std::vector<float>{15, 19, 35, 39}));
    EXPECT_EQ(Box(e.newBox), (std::vector<float>{16, 20, 36, 40}));
    // The undo of the last move holds the negated offsets (-1, -1).
    EXPECT_EQ(e.undo.word1.f, -1.0f);
    EXPECT_EQ(e.undo.word2.f, -1.0f);
}

TEST(Edit, VisibilityAndItsUndo)
{
    // Each pair is the value set and the value the undo should hold: 0 and 1 swap, 2 stays 2, and
    // 0x301 is kept whole in the undo while hidden takes only its low byte, 1.
    const int values[][2] = {{0, 1}, {1, 0}, {2, 2}, {0x301, 0x301}};
    for (const auto& v : values) {
        SCOPED_TRACE(v[0]);
        Editing e;
        auto line = Line(1, 1, 0);
        OwnedGpe g(cgm::kPolylineKind, e.hash.line.share(&line, e.message), 1, 2, 3, 4);
        cgm::EDIT_COMMAND c = Command(cgm::kVisibilityCommand, nullptr, 11, 12);
        c.word1.i = v[0];
        ASSERT_EQ(e.run(c, &g.gpe), 0);
        EXPECT_EQ(g.gpe.group->hidden, v[0] & 0xff);
        EXPECT_EQ(e.undo.word1.i, v[1]);
        EXPECT_EQ(e.undo.word2.i, 11);
        EXPECT_EQ(e.undo.word3.i, 12);
        EXPECT_EQ(Box(e.oldBox), (std::vector<float>{1, 2, 3, 4}));
        EXPECT_EQ(Box(e.newBox), (std::vector<float>{1, 2, 3, 4}));
    }
}

TEST(Edit, GroupMasksTakeOnlyTheirFields)
{
    Editing e;
    auto shape0 = Shape(1, 0, 10), shape1 = Shape(4, 3, 99);
    shape0.transparency = 1;
    shape0.auxColor = {7, 7, 7};
    shape1.fillReferencePoint[1] = 9;
    shape1.patternWidth = 20;
    OwnedGpe g(cgm::kPolygonKind, e.hash.shape.share(&shape0, e.message), 0, 0, 10, 10);
    cgm::SHAPE_ATTRIBUTES out;
    // The three mask bits bring over the fill colour, the edge width and the pattern size; the
    // reference point, the interior style and everything else keep shape0's values.
    const cgm::EDIT_COMMAND fill = Command(cgm::kGroupShapeCommand, &shape1, 4 | 16 | 0x200);
    cgm::SetGroupShapeAttributes(&fill, &out, &g.gpe);
    cgm::SHAPE_ATTRIBUTES expected = shape0;
    expected.fillColor = shape1.fillColor;
    expected.edgeWidth = 4;
    expected.patternWidth = 20;
    expected.patternHeight = shape1.patternHeight;
    EXPECT_EQ(cgm::ShapeAttributesCompare(&out, &expected), 0);
    EXPECT_EQ(out.transparency, 1);  // kept whatever the mask
    // The box follows the edge width, half the change on every side.
    ASSERT_EQ(e.run(fill, &g.gpe), 0);
    // Edge width 1 to 4 is a change of 3; half of it, 1.5, goes on each side of the box (0, 0, 10,
    // 10).
    EXPECT_EQ(Box(e.newBox), (std::vector<float>{-1.5f, -1.5f, 11.5f, 11.5f}));
    EXPECT_EQ(e.undo.word2.i, 4 | 16 | 0x200);

    auto line0 = Line(1, 1, 10), line1 = Line(2, 4, 200);
    line1.transparency = 1;
    OwnedGpe l(cgm::kPolylineKind, e.hash.line.share(&line0, e.message), 0, 0, 10, 10);
    cgm::LINE_ATTRIBUTES lineOut;
    // For lines, mask 2 takes only the type, 1 to 4; line1's width, colour and transparency are
    // left out.
    const cgm::EDIT_COMMAND type = Command(cgm::kGroupLineCommand, &line1, 2);
    cgm::SetGroupLineAttributes(&type, &lineOut, &l.gpe);
    cgm::LINE_ATTRIBUTES lineExpected = line0;
    lineExpected.type = 4;
    EXPECT_EQ(cgm::LineAttributesCompare(&lineOut, &lineExpected), 0);

    auto marker0 = Marker(1, 3), marker1 = Marker(6, 5);
    marker1.color = {9, 9, 9};
    OwnedGpe m(cgm::kPolymarkerKind, e.hash.marker.share(&marker0, e.message), 0, 0, 10, 10);
    cgm::MARKER_ATTRIBUTES markerOut;
    // For markers the same mask 2 takes only the colour, so a bit's meaning depends on the
    // command.
    const cgm::EDIT_COMMAND colour = Command(cgm::kGroupMarkerCommand, &marker1, 2);
    cgm::SetGroupMarkerAttributes(&colour, &markerOut, &m.gpe);
    cgm::MARKER_ATTRIBUTES markerExpected = marker0;
    markerExpected.color = marker1.color;
    EXPECT_EQ(cgm::MarkerAttributesCompare(&markerOut, &markerExpected), 0);
}

TEST(Edit, DegreeTables)
{
    // Index 3 turns by 45 degrees with the values as written to six decimals.
    float base[2] = {1, 0}, up[2] = {0, 1};
    cgm::RotateVectors(base, up, 3);
    EXPECT_EQ(base[0], 0.707107f);
    EXPECT_EQ(base[1], 0.707107f);
    EXPECT_EQ(up[0], -0.707107f);
    EXPECT_EQ(up[1], 0.707107f);
    EXPECT_EQ(cgm::GetDegreeIndex(base), 3);
    // In double precision: 2 x 0.707107 x 0.707107 is not 1.
    cgm::RotateVectors(base, up, 3);
    EXPECT_EQ(base[0], static_cast<float>(0.707107 * 0.707107 - 0.707107 * 0.707107));
    EXPECT_EQ(base[1], static_cast<float>(2 * 0.707107 * double(0.707107f)));
    // Indexes -1, 0, 11 and 100 leave both vectors unchanged.
    for (int index : {-1, 0, 11, 100}) {
        float b[2] = {0.3f, 0.4f}, u[2] = {-0.4f, 0.3f};
        cgm::RotateVectors(b, u, index);
        EXPECT_EQ(Box(std::vector<float>{b[0], b[1], u[0], u[1]}.data()), (std::vector<float>{0.3f, 0.4f, -0.4f, 0.3f}));
    }
    // 1 and 6 are opposites, and so are 5 and 10; 0, 11 and -3 give 0.
    const int opposite[][2] = {{0, 0}, {1, 6}, {5, 10}, {6, 1}, {10, 5}, {11, 0}, {-3, 0}};
    for (const auto& o : opposite) EXPECT_EQ(cgm::GetOppositeDegreeIndex(o[0]), o[1]) << o[0];
    // The last vector points at 45 degrees but is not one of the table's vectors, so it gives 0
    // like (1, 0).
    const float vectors[][2] = {{1, 0}, {0.965926f, 0.258819f}, {0, 1}, {0.5f, -0.866025f}, {0, -1}, {0.5f, 0.5f}};
    const int indexes[] = {0, 1, 5, 9, 10, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(cgm::GetDegreeIndex(vectors[i]), indexes[i]) << i;
}

// Traces 0 and 1 of one CGM+ display starting at (100, 200), their records not owned.
struct Traces {
    Traces()
    {
        display.start[0] = 100;
        display.start[1] = 200;
        first.display = second.display = &display;
        second.traceNumber = 1;
        t0.kind = t1.kind = cgm::kCgmPlusKind;
        t0.record = &first;
        t1.record = &second;
        // Both records are marked as borrowed, so releasing the GPEs leaves the stack-held
        // attributes and display alone.
        t0.borrowed = t1.borrowed = cgm::kBorrowedRecord;
    }
    ~Traces()
    {
        // ReleaseGpe frees what the edits attached to the two GPEs, such as the group a move
        // creates.
        cgm::ReleaseGpe(&t0);
        cgm::ReleaseGpe(&t1);
    }
    // The tuple holds references, so the structured bindings in the tests alias these members
    // rather than copies.
    std::tuple<cgm::CGM_PLUS_TRACE_DISPLAY&, cgm::GPE&, cgm::GPE&> parts() { return {display, t0, t1}; }
    cgm::CGM_PLUS_TRACE_DISPLAY display{};
    cgm::CGM_PLUS_ATTRIBUTES first{}, second{};
    cgm::GPE t0{}, t1{};
};

// A CGM+ trace carries no translation of its own: trace 0 moves the display it shares with the
// other traces, any other trace only its box.
TEST(Edit, MovingCgmPlusTraces)
{
    Editing e;
    Traces traces;
    auto [display, t0, t1] = traces.parts();
    t1.box[2] = t1.box[3] = 10;
    // Moving trace 1 shifts only its box, (0, 0, 10, 10) to (5, 6, 15, 16); the shared display
    // start stays at 100.
    ASSERT_EQ(e.run(FloatCommand(cgm::kMoveCommand, 5, 6), &t1), 0);
    EXPECT_EQ(display.start[0], 100.0f);
    EXPECT_EQ(Box(t1.box), (std::vector<float>{5, 6, 15, 16}));
    // Moving trace 0 shifts the display start by (-3, 4) to (97, 204) and leaves its group dx at
    // 0.
    ASSERT_EQ(e.run(FloatCommand(cgm::kMoveCommand, -3, 4), &t0), 0);
    EXPECT_EQ(display.start[0], 97.0f);
    EXPECT_EQ(display.start[1], 204.0f);
    EXPECT_EQ(t0.group->dx, 0.0f);
    const cgm::EDIT_COMMAND undo = e.undo;
    ASSERT_EQ(e.run(undo, &t0), 0);
    EXPECT_EQ(display.start[0], 100.0f);
    EXPECT_EQ(display.start[1], 200.0f);
}

cgm::EDIT_COMMAND PasteCommand(std::uint32_t flags, const cgm::GPE* source, float dx, float dy)
{
    // The leading 0 fills the first word, which is then replaced by the source GPE.
    cgm::EDIT_COMMAND c = FloatCommand(flags, 0, dx, dy);
    c.word1.gpe = source;
    return c;
}

std::vector<float> Lefts(const cgm::AddedGpe* node)
{
    std::vector<float> out;
    // The left edge of each node's box identifies it, so the vector gives the list order.
    for (; node; node = node->next) out.push_back(node->gpe.box[0]);
    return out;
}

TEST(Paste, SetsKeepTheirOrderAtTheFrontOfTheBeforeList)
{
    Editing e;
    auto line = Line(1, 1, 0);
    void* record = e.hash.line.share(&line, e.message);
    OwnedGpe a(cgm::kPolylineKind, record, 1, 0, 2, 1), b(cgm::kPolylineKind, record, 2, 0, 3, 1),
        c(cgm::kPolylineKind, record, 3, 0, 4, 1), d(cgm::kPolylineKind, record, 4, 0, 5, 1);
    // A paste before with neither flag goes to the front; a set follows, then a single one.
    ASSERT_EQ(e.run(PasteCommand(cgm::kPasteBeforeCommand, &d.gpe, 0, 0), nullptr), 0);
    // The trailing 1, 0 starts a set and 0, 1 continues it: a goes to the front ahead of d, then b
    // and c follow a, giving 1, 2, 3, 4.
    ASSERT_EQ(e.run(PasteCommand(cgm::kPasteBeforeCommand, &a.gpe, 0, 0), nullptr, nullptr, 1, 0), 0);
    ASSERT_EQ(e.run(PasteCommand(cgm::kPasteBeforeCommand, &b.gpe, 0, 0), nullptr, nullptr, 0, 1), 0);
    ASSERT_EQ(e.run(PasteCommand(cgm::kPasteBeforeCommand, &c.gpe, 0, 0), nullptr, nullptr, 0, 1), 0);
    EXPECT_EQ(Lefts(e.added.before), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(e.added.after, nullptr);
    // Paste after appends.
    ASSERT_EQ(e.run(PasteCommand(cgm::kPasteAfterCommand, &a.gpe, 10, 0), nullptr), 0);
    ASSERT_EQ(e.run(PasteCommand(cgm::kPasteAfterCommand, &b.gpe, 10, 0), nullptr), 0);
    EXPECT_EQ(Lefts(e.added.after), (std::vector<float>{11, 12}));
    // made points at the GPE inside the last node of the after list.
    EXPECT_EQ(&e.added.afterTail->gpe, e.made);
    // The undo of a paste is a visibility command with word 1, so undoing hides the new copy
    // instead of removing it.
    EXPECT_EQ(e.undo.flags, cgm::kVisibilityCommand);
    EXPECT_EQ(e.undo.word1.i, 1);
    EXPECT_EQ(e.state.auxInUse, 0);
    // The undo hides the new node.
    const cgm::EDIT_COMMAND undo = e.undo;
    ASSERT_EQ(e.run(undo, e.made), 0);
    EXPECT_EQ(e.added.afterTail->gpe.group->hidden, 1);
}

TEST(Paste, ContinuingWithoutAnEarlierPasteAndAfterANewScan)
{
    Editing e;
    auto line = Line(1, 1, 0);
    void* record = e.hash.line.share(&line, e.message);
    OwnedGpe a(cgm::kPolylineKind, record, 1, 0, 2, 1), b(cgm::kPolylineKind, record, 2, 0, 3, 1);
    for (int scan = 0; scan < 2; ++scan) {
        SCOPED_TRACE(scan);
        ASSERT_EQ(e.run(PasteCommand(cgm::kPasteBeforeCommand, &a.gpe, 0, 0), nullptr, nullptr, 0, 1), 0);
        ASSERT_EQ(e.run(PasteCommand(cgm::kPasteBeforeCommand, &b.gpe, 0, 0), nullptr, nullptr, 0, 1), 0);
        EXPECT_EQ(Lefts(e.added.before), (std::vector<float>{1, 2}));
        // A new scan frees the nodes and forgets the last pasted one.
        cgm::AddedGpesInit(&e.added);
        EXPECT_EQ(e.added.before, nullptr);
    }
    // A set continued in the lists of another metafile starts there, not after this one's node.
    ASSERT_EQ(e.run(PasteCommand(cgm::kPasteBeforeCommand, &a.gpe, 0, 0), nullptr, nullptr, 1, 0), 0);
    Editing other;
    // The continued set goes to the front of the other lists, which hold only b.
    ASSERT_EQ(other.run(PasteCommand(cgm::kPasteBeforeCommand, &b.gpe, 0, 0), nullptr, nullptr, 0, 1), 0);
    EXPECT_EQ(Lefts(e.added.before), (std::vector<float>{1}));
    EXPECT_EQ(Lefts(other.added.before), (std::vector<float>{2}));
}

TEST(Paste, CopiesAreVisibleAndMoved)
{
    Editing e;
    auto line = Line(1, 1, 0);
    const float clip[4] = {0, 0, 10, 10};
    OwnedGpe source(cgm::kPolylineKind, e.hash.line.share(&line, e.message), 1, 2, 3, 4);
    source.gpe.clip = static_cast<float*>(e.hash.clip.share(clip, e.message));
    source.gpe.offset = 1234;
    // The visibility command gives the source a group, which is then set to hidden with dx 0.5.
    ASSERT_EQ(e.run(Command(cgm::kVisibilityCommand, nullptr), &source.gpe), 0);
    source.gpe.group->hidden = 1;
    source.gpe.group->dx = 0.5f;
    // The copy is made visible and moved by (10, 20) on top of the source's 0.5, while the source
    // keeps its hidden state and its clip.
    ASSERT_EQ(e.run(PasteCommand(cgm::kPasteAfterCommand, &source.gpe, 10, 20), nullptr), 0);
    const cgm::GPE& copy = *e.made;
    EXPECT_EQ(copy.group->hidden, 0);
    EXPECT_EQ(copy.group->dx, 10.5f);
    EXPECT_EQ(copy.group->dy, 20.0f);
    EXPECT_EQ(copy.offset, 1234);
    EXPECT_EQ(copy.record, source.gpe.record);
    EXPECT_EQ(Box(copy.box), (std::vector<float>{11, 22, 13, 24}));
    EXPECT_EQ(Box(e.oldBox), Box(copy.box));
    EXPECT_EQ(Box(e.newBox), Box(copy.box));
    EXPECT_EQ(Box(copy.clip), (std::vector<float>{10, 20, 20, 30}));
    EXPECT_EQ(Box(source.gpe.clip), Box(clip));
    EXPECT_EQ(source.gpe.group->hidden, 1);
    // A command without a paste flag is refused by Paste itself.
    float box[4];
    cgm::GPE* made;
    const cgm::EDIT_COMMAND wrong = PasteCommand(cgm::kInsertAfterCommand, &source.gpe, 0, 0);
    // Paste returns 1 for a flag without a paste action and prints the flag's value in the
    // message.
    EXPECT_EQ(cgm::Paste(&e.added, &e.hash, &wrong, box, &made, 0, 0, e.message), 1);
    EXPECT_STREQ(e.message, "%YQB-E-PASTE, PasteNewGpe called with invalid action: 1024");
}

// The traces of one CGM+ display, pasted in order from trace 0, share one moved copy of it.
TEST(Paste, CgmPlusTracesShareThePastedDisplay)
{
    Editing e;
    Traces traces;
    auto [display, t0, t1] = traces.parts();
    // Pasting trace 0 makes a new display copy moved by (7, 8) to (107, 208); trace 1, pasted
    // next, uses that same copy.
    ASSERT_EQ(e.run(PasteCommand(cgm::kPasteAfterCommand, &t0, 7, 8), nullptr), 0);
    const auto* p0 = static_cast<const cgm::CGM_PLUS_ATTRIBUTES*>(e.made->record);
    ASSERT_EQ(e.run(PasteCommand(cgm::kPasteAfterCommand, &t1, 7, 8), nullptr), 0);
    const auto* p1 = static_cast<const cgm::CGM_PLUS_ATTRIBUTES*>(e.made->record);
    EXPECT_NE(p0, t0.record);
    EXPECT_NE(p1, t1.record);
    EXPECT_NE(p0->display, &display);
    EXPECT_EQ(p1->display, p0->display);
    EXPECT_EQ(p0->display->start[0], 107.0f);
    EXPECT_EQ(p0->display->start[1], 208.0f);
    EXPECT_EQ(display.start[0], 100.0f);
    // The move lives in the copied display start, so the group offset stays 0.
    EXPECT_EQ(e.made->group->dx, 0.0f);  // the display moves the traces
}

}  // namespace
