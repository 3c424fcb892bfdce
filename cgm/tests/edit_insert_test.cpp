// Inserted primitives: their checks, the elements written to the aux metafile (read back by the
// independent decoder), the aux metafile's safe opening, a failed write, and redraws of inserted
// and pasted primitives in their list order from metafiles of both byte orders.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/fonts/fontdata.h"
#include "cgm/primitives/records.h"
#include "cgm_builder.h"
#include "cgm_decoder.h"
#include "edit_support.h"
#include "recorder.h"
#include "scan_harness.h"

namespace {

using cgm_test::CgmBuilder;
using cgm_test::Ints;
using cgm_test::OnePicture;
using cgm_test::Recorder;
using cgm_test::ScanRun;
using cgm_test::TempDir;
using edit_test::Command;
using edit_test::Editing;

// Each test with a fresh HOME, where the aux metafile goes.
class Insert : public testing::Test {
protected:
    // HOME is pointed at this test's own temporary directory, so each test's aux metafile lands in
    // a fresh place and never meets one left behind by another test.
    void SetUp() override
    {
        setenv("HOME", home.path().c_str(), 1);
        setenv("YDNPRG", YDN_FONT_DIR, 1);  // an inserted text is measured with the shipped fonts
    }
    // TearDown runs even after a failed ASSERT, so RmAuxFile is called for every test, including
    // the ones that stop early.
    void TearDown() override { cgm::RmAuxFile(); }

    // Builds the path from the temporary directory and the process id rather than from getenv.
    // With pid 4242 the name is "<home>/.4242.aux".
    std::string auxName() const { return home.path() + "/." + std::to_string(getpid()) + ".aux"; }
    cgmdec::Bytes auxBytes() const { return cgmdec::read_file(auxName()); }
    // lstat rather than stat, so a symlink at the aux name counts as existing even when its target
    // is gone.
    bool auxExists() const
    {
        struct stat st;
        return lstat(auxName().c_str(), &st) == 0;
    }

    // Inserts a primitive of the kind from the points with the record; ProcessCommand's status.
    int insert(Editing& e, std::uint32_t flags, int kind, const std::vector<float>& points, const void* record,
               const char* text = nullptr)
    {
        // flags[0] is the number of floats, not of points. The rectangle {10.4, 20.6, -3.5, 7.5}
        // gives 4, and a three-point polyline gives 6.
        e.data->flags[0] = static_cast<int>(points.size());
        e.data->flags[1] = kind;
        std::copy(points.begin(), points.end(), e.data->points());
        // No target GPE is passed. The text only reaches ProcessCommand, where the text insert in
        // EveryKindWrittenWhereItsGpeSays uses it.
        return e.run(Command(flags, record), nullptr, text);
    }

    TempDir home;
};

// Attributes for a red line of width 1 and type 1.
cgm::LINE_ATTRIBUTES Line()
{
    cgm::LINE_ATTRIBUTES l{};
    l.width = 1;
    l.type = 1;
    l.color = {255, 0, 0};
    return l;
}

// Attributes for a blue fill with interior style 1 and edge width 1.
cgm::SHAPE_ATTRIBUTES Shape()
{
    cgm::SHAPE_ATTRIBUTES s{};
    s.interiorStyle = 1;
    s.fillColor = {0, 0, 255};
    s.edgeWidth = 1;
    return s;
}

TEST_F(Insert, RefusedActionKindAndCountChangeNothing)
{
    Editing e;
    const auto shape = Shape();
    struct Case {
        std::uint32_t flags;
        int kind;
        int count;
        const char* message;
    };
    // Counts are in floats. An ellipse needs 6, a centre and two diameter ends as in {5, 5, 7, 5,
    // 5, 6}, so 4 is refused. A rectangle needs 4, so 3 is refused. Polygon counts of 0, 1, 256002
    // and -4 are all refused.
    const Case cases[] = {
        {cgm::kInsertAfterCommand, 2, 4, "%YQB-E-INSERT, Attempt to insert unsupported gpe: 2"},
        {cgm::kInsertAfterCommand, 9, 4, "%YQB-E-INSERT, Attempt to insert unsupported gpe: 9"},
        {cgm::kInsertBeforeCommand, cgm::kPolygonKind, 0, "%YQB-E-INSERT, Invalid data count: 0"},
        {cgm::kInsertBeforeCommand, cgm::kPolygonKind, 1, "%YQB-E-INSERT, Invalid data count: 1"},
        {cgm::kInsertBeforeCommand, cgm::kRectangleKind, 3, "%YQB-E-INSERT, Invalid data count: 3"},
        {cgm::kInsertBeforeCommand, cgm::kEllipseKind, 4, "%YQB-E-INSERT, Invalid data count: 4"},
        {cgm::kInsertBeforeCommand, cgm::kPolygonKind, 256002, "%YQB-E-INSERT, Invalid data count: 256002"},
        {cgm::kInsertBeforeCommand, cgm::kPolygonKind, -4, "%YQB-E-INSERT, Invalid data count: -4"},
    };
    // One Editing is reused for every case, so the checks after the loop also show that no refused
    // case left a list entry, an edit mark or a file behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        e.data->flags[0] = c.count;
        e.data->flags[1] = c.kind;
        EXPECT_EQ(e.run(Command(c.flags, &shape), nullptr), 1);
        EXPECT_STREQ(e.message, c.message);
        EXPECT_EQ(e.made, nullptr);
    }
    float box[4];
    cgm::GPE* made;
    const cgm::EDIT_COMMAND paste = Command(cgm::kPasteAfterCommand, &shape);
    // InsertGpe is called directly with a paste action, which it refuses with a message of its
    // own.
    EXPECT_EQ(cgm::InsertGpe(e.data.get(), &e.state, &e.hash, &e.added, &paste, box, nullptr, &made, e.message), 1);
    EXPECT_STREQ(e.message, "%YQB-E-INSERT, InsertGpe called with invalid action: 256");
    EXPECT_EQ(e.added.before, nullptr);
    EXPECT_EQ(e.added.after, nullptr);
    EXPECT_EQ(e.state.edited, 0);
    EXPECT_EQ(e.state.auxInUse, 0);
    // The refusals happen before the aux metafile is opened, so none of these cases creates it.
    EXPECT_FALSE(auxExists());
}

TEST_F(Insert, IntegerVdcRoundsHalfAwayFromZeroAt32Bits)
{
    Editing e;
    // Integer VDC, which the GPE reports below as 32-bit precision.
    e.state.vdcType = 0;
    const auto shape = Shape();
    ASSERT_EQ(insert(e, cgm::kInsertAfterCommand, cgm::kRectangleKind, {10.4f, 20.6f, -3.5f, 7.5f}, &shape), 0)
        << e.message;
    // RECTANGLE (class 4, id 11) of 16 bytes: four 32-bit integers.
    const cgmdec::Bytes expected = {0x41, 0x70, 0, 0, 0, 10, 0, 0, 0, 21, 0xff, 0xff, 0xff, 0xfc, 0, 0, 0, 8};
    // The coordinates round half away from zero: 10.4 → 10, 20.6 → 21, -3.5 → -4 (0xfffffffc) and
    // 7.5 → 8. The header 0x4170 is (4<<12)|(11<<5)|16, and the values are big-endian.
    EXPECT_EQ(auxBytes(), expected);
    ASSERT_NE(e.made, nullptr);
    EXPECT_EQ(e.made->kind, cgm::kRectangleKind);
    // The first element written to a new aux metafile starts at offset 0.
    EXPECT_EQ(e.made->offset, 0);
    EXPECT_EQ(e.made->added, 1);
    EXPECT_EQ(e.made->vdcIntegerPrecision, 32);
    EXPECT_EQ(e.made->group, nullptr);
    EXPECT_EQ(e.made->clip, nullptr);
    // With a single after-insert, the after list's head and tail are the same node.
    EXPECT_EQ(e.added.after, e.added.afterTail);
    EXPECT_EQ(e.state.auxInUse, 1);
    EXPECT_EQ(e.state.edited, 1);
    // The undo of an insert is a visibility command with word1 set to 1.
    // RedrawDrawsTheListsInOrder uses the same command to hide a primitive.
    EXPECT_EQ(e.undo.flags, cgm::kVisibilityCommand);
    EXPECT_EQ(e.undo.word1.i, 1);
    // newBox reports the box computed for the new GPE.
    EXPECT_EQ(e.newBox[0], e.made->box[0]);
}

// Every kind, in a metafile of real VDC: the aux metafile holds exactly the elements, each where
// its GPE says; before-inserts go to the front of the before list.
TEST_F(Insert, EveryKindWrittenWhereItsGpeSays)
{
    Editing e;
    // Real VDC settings, which the decoder's start state below must repeat, or it would read the
    // coordinates at the wrong size.
    e.state.vdcType = 1;
    e.state.vdcRealPrecision = 2;
    e.state.integerPrecision = 16;
    e.state.enumeratedPrecision = 16;
    e.state.realPrecision = 3;
    const auto line = Line();
    const auto shape = Shape();
    cgm::TEXT_ATTRIBUTES text{};
    text.height = 10;
    text.expansion = 1;
    text.base[0] = 1;
    text.up[1] = 1;
    text.font = 15000;
    cgm::FONT_DATA fonts{};
    char fontMessage[cgm::kFontMessageSize];
    // Font data is loaded before the inserts and freed only after the text insert.
    ASSERT_EQ(cgm::GetFontData(&fonts, fontMessage), 0) << fontMessage;
    // Offsets are collected in insert order. Before- and after-inserts alike are appended to the
    // aux metafile, so this is also the file order that the loop below checks.
    std::vector<std::int64_t> offsets;
    ASSERT_EQ(insert(e, cgm::kInsertAfterCommand, cgm::kPolylineKind, {0, 0, 1.5f, -2.25f, 3, 3}, &line), 0) << e.message;
    offsets.push_back(e.made->offset);
    ASSERT_EQ(insert(e, cgm::kInsertBeforeCommand, cgm::kPolygonKind, {0, 0, 4, 0, 4, 4, 0, 4}, &shape), 0);
    offsets.push_back(e.made->offset);
    // This is the second before-insert, yet it heads the before list, because before-inserts go to
    // the front.
    ASSERT_EQ(insert(e, cgm::kInsertBeforeCommand, cgm::kEllipseKind, {5, 5, 7, 5, 5, 6}, &shape), 0);
    offsets.push_back(e.made->offset);
    ASSERT_EQ(insert(e, cgm::kInsertAfterCommand, cgm::kTextKind, {0.5f, 0.25f}, &text, "Hi"), 0) << e.message;
    offsets.push_back(e.made->offset);
    cgm::FreeFontData(&fonts);
    // The text GPE's values hold the two position floats followed by the string, so "Hi" starts 2
    // * sizeof(float) bytes in.
    EXPECT_STREQ(static_cast<const char*>(e.made->values) + 2 * sizeof(float), "Hi");

    cgmdec::State start;
    start.vdc_type = 1;
    start.vdc_real = 2;
    const auto elements = cgmdec::decode_elements(auxBytes(), start).elements;
    ASSERT_EQ(elements.size(), 4u);
    // The decoder shows each element as class/id and then its operands. For 4/4, the 1 after the
    // point is the TEXT element's final flag.
    const std::vector<std::string> texts = {"4/1 (0,0) (1.5,-2.25) (3,3)", "4/7 (0,0) (4,0) (4,4) (0,4)",
                                            "4/17 (5,5) (7,5) (5,6)", "4/4 (0.5,0.25) 1 \"Hi\""};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i].text(), texts[i]);
        EXPECT_EQ(static_cast<std::int64_t>(elements[i].offset), offsets[i]);
    }
    // Before list: the ellipse, then the polygon; after list: the polyline, then the text.
    ASSERT_NE(e.added.before, nullptr);
    EXPECT_EQ(e.added.before->gpe.kind, cgm::kEllipseKind);
    EXPECT_EQ(e.added.before->next->gpe.kind, cgm::kPolygonKind);
    EXPECT_EQ(e.added.after->gpe.kind, cgm::kPolylineKind);
    EXPECT_EQ(e.added.after->next->gpe.kind, cgm::kTextKind);
    EXPECT_EQ(e.added.afterTail, e.added.after->next);
    // The polyline's box: its points widened by half the line width.
    EXPECT_EQ(e.added.after->gpe.box[1], -2.75f);
    EXPECT_EQ(e.added.after->gpe.box[2], 3.5f);
}

// A link, a directory or a FIFO at the aux name is refused and nothing is written through it; a
// stale regular file is replaced, so that the first element is at offset 0.
TEST_F(Insert, AuxNameIsNeverFollowed)
{
    const auto line = Line();
    TempDir elsewhere;
    // A file outside HOME with known contents. If it still reads "keep" at the end, nothing was
    // written through the link.
    const std::string target = elsewhere.path() + "/target";
    std::ofstream(target) << "keep";
    const std::string name = auxName();
    // Kind 0 puts a symlink at the aux name, kind 1 a directory and kind 2 a FIFO. Each is removed
    // before the next kind is made at the same name.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        const int made = kind == 0 ? symlink(target.c_str(), name.c_str())
                         : kind == 1 ? mkdir(name.c_str(), 0700)
                                     : mkfifo(name.c_str(), 0600);
        ASSERT_EQ(made, 0);
        Editing e;
        // The open is refused and reported with the aux path, and nothing is linked or marked in
        // use.
        EXPECT_EQ(insert(e, cgm::kInsertAfterCommand, cgm::kPolylineKind, {0, 0, 1, 1}, &line), 1);
        EXPECT_EQ(std::string(e.message), "%YQB-E-AUX, Could not open aux file: " + name);
        EXPECT_EQ(e.added.after, nullptr);
        EXPECT_EQ(e.state.auxInUse, 0);
        if (kind == 1) rmdir(name.c_str());
        else unlink(name.c_str());
    }
    std::ifstream kept(target);
    std::string contents;
    kept >> contents;
    EXPECT_EQ(contents, "keep");

    // A regular file left at the name is not appended to. The insert below still writes its
    // element at offset 0.
    std::ofstream(name) << "stale bytes of an earlier process";
    Editing e;
    ASSERT_EQ(insert(e, cgm::kInsertAfterCommand, cgm::kPolylineKind, {0, 0, 1, 1}, &line), 0) << e.message;
    EXPECT_EQ(e.made->offset, 0);
    // That is a 2-byte header and four 32-bit integer coordinates, as in the rectangle test. The
    // 18 bytes also show that the stale bytes were dropped.
    EXPECT_EQ(auxBytes().size(), 2u + 16u);
    struct stat st;
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    // The file is created readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Later inserts append to that file only: one put in its place is refused.
    ASSERT_EQ(insert(e, cgm::kInsertAfterCommand, cgm::kPolylineKind, {0, 0, 1, 1}, &line), 0);
    // A second insert into the same file starts right after the first one's 18 bytes.
    EXPECT_EQ(e.made->offset, 18);
    ASSERT_EQ(unlink(name.c_str()), 0);
    ASSERT_EQ(symlink(target.c_str(), name.c_str()), 0);
    // Once the file is swapped for a link, the next insert is refused. The name is checked again
    // on each insert, not only on the first.
    EXPECT_EQ(insert(e, cgm::kInsertAfterCommand, cgm::kPolylineKind, {0, 0, 1, 1}, &line), 1);
    EXPECT_EQ(std::string(e.message), "%YQB-E-AUX, Could not open aux file: " + name);
}

TEST_F(Insert, WithoutHome)
{
    Editing e;
    const auto line = Line();
    // With HOME unset, the aux path cannot be built, so the insert fails before anything is
    // linked.
    unsetenv("HOME");
    EXPECT_EQ(insert(e, cgm::kInsertAfterCommand, cgm::kPolylineKind, {0, 0, 1, 1}, &line), 1);
    EXPECT_STREQ(e.message, "%YQB-E-ENV, Could not get $HOME to access aux file.");
    EXPECT_EQ(e.added.after, nullptr);
    // HOME is restored before TearDown, where RmAuxFile is called.
    setenv("HOME", home.path().c_str(), 1);
}

// A full disk, made by a file size limit: the insert fails with the writer's message and links
// nothing; the process goes on.
TEST_F(Insert, FailedWriteLinksNothing)
{
    Editing e;
    const auto line = Line();
    // This first insert writes 18 bytes: a 2-byte header and four 32-bit coordinates.
    ASSERT_EQ(insert(e, cgm::kInsertAfterCommand, cgm::kPolylineKind, {0, 0, 1, 1}, &line), 0);
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored, so a write past the limit fails and returns an error instead of ending
    // the process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // With 18 bytes already in the file, a limit of 20 leaves room for no more than the next
    // element's 2-byte header. Its 24 bytes of six 32-bit coordinates cannot be written, which is
    // the size the message reports.
    limited.rlim_cur = 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int status = insert(e, cgm::kInsertBeforeCommand, cgm::kPolylineKind, {0, 0, 1, 1, 2, 2}, &line);
    // The limit and the handler are restored before any check, so a failing expectation or
    // TearDown never runs under the 20-byte limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(status, 1);
    EXPECT_STREQ(e.message, "Error occurred writing: 24 bytes)");
    EXPECT_EQ(e.made, nullptr);
    EXPECT_EQ(e.added.before, nullptr);
    // The earlier insert stays linked; only the failed one is missing.
    EXPECT_NE(e.added.after, nullptr);
}

// Inserted and pasted primitives are drawn through the callbacks in the order of the before list,
// the display list and the after list, from a metafile in either byte order.
TEST_F(Insert, RedrawDrawsTheListsInOrder)
{
    // Each pass builds the same picture in big-endian and then in byte-swapped form, and the scan
    // must detect the swap.
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        // A VDC extent of 0,0,100,50 and one polyline from (10,10) to (20,20), both as 16-bit
        // integers.
        const auto bytes = CgmBuilder()
                               .beginMetafile()
                               .beginPicture()
                               .add(2, 6, Ints({0, 0, 100, 50}, 16))
                               .beginBody()
                               .add(4, 1, Ints({10, 10, 20, 20}, 16))
                               .endPicture()
                               .endMetafile()
                               .bytes(swapped);
        TempDir dir;
        Recorder first, again;
        ScanRun scan;
        scan.render = first.table();
        scan.client = &first;
        ASSERT_EQ(scan.scan(dir.write("t.cgm", bytes)), 0) << scan.message;
        ASSERT_EQ(scan.gpeCount, 1);
        EXPECT_EQ(scan.state.byteSwap, swapped ? 1 : 0);
        const auto line = Line();
        const auto shape = Shape();
        // Fills the scan's DATA as insert() does, but runs ProcessCommand with the scan's own
        // tables, state and added lists.
        auto run = [&](const cgm::EDIT_COMMAND& c, cgm::GPE* gpe, const std::vector<float>& points, int kind) {
            scan.data->flags[0] = static_cast<int>(points.size());
            scan.data->flags[1] = kind;
            std::copy(points.begin(), points.end(), scan.data->points());
            cgm::EDIT_COMMAND undo;
            float oldBox[4], newBox[4];
            cgm::GPE* made;
            return cgm::ProcessCommand(&c, &undo, gpe, oldBox, newBox, nullptr, &scan.hash, scan.data.get(), &scan.state,
                                       &scan.added, &made, 0, 0, scan.message);
        };
        ASSERT_EQ(run(Command(cgm::kInsertBeforeCommand, &shape), nullptr, {1, 1, 5, 1, 5, 5}, cgm::kPolygonKind), 0)
            << scan.message;
        ASSERT_EQ(run(Command(cgm::kInsertAfterCommand, &line), nullptr, {30, 30, 40, 45}, cgm::kPolylineKind), 0);
        // The paste copies the metafile's polyline, offset by word2 and word3. Here that moves
        // (10,10,20,20) to (60,15,70,25).
        cgm::EDIT_COMMAND paste{};
        paste.flags = cgm::kPasteAfterCommand;
        paste.word1.gpe = &scan.gpes[0];
        paste.word2.f = 50;
        paste.word3.f = 5;
        ASSERT_EQ(run(paste, nullptr, {}, 0), 0);
        // The inserted polyline moved and the metafile's own one hidden.
        cgm::EDIT_COMMAND move{};
        move.flags = cgm::kMoveCommand;
        move.word1.f = 1;
        move.word2.f = 2;
        // The move of (1,2) turns the inserted (30,30,40,45) into (31,32,41,47).
        ASSERT_EQ(run(move, &scan.added.after->gpe, {}, 0), 0);
        ASSERT_EQ(scan.state.auxInUse, 1);

        // A second recorder is used so that only the redraw's calls are counted, not the scan's.
        scan.render = again.table();
        scan.client = &again;
        const float all[4] = {0, 0, 100, 50};
        ASSERT_EQ(scan.redraw(all), 0) << scan.message;
        std::vector<std::vector<float>> drawn;
        std::vector<int> slots;
        for (const auto& call : again.calls)
            if (call.slot == cgm::kPolylineSlot || call.slot == cgm::kPolygonSlot) {
                slots.push_back(call.slot);
                drawn.push_back(call.points);
            }
        // The order is the polygon from the before list, then the metafile's polyline from the
        // display list, then the after list: the moved insert and then the paste appended behind
        // it.
        EXPECT_EQ(slots, (std::vector<int>{cgm::kPolygonSlot, cgm::kPolylineSlot, cgm::kPolylineSlot, cgm::kPolylineSlot}));
        EXPECT_EQ(drawn, (std::vector<std::vector<float>>{
                             {1, 1, 5, 1, 5, 5}, {10, 10, 20, 20}, {31, 32, 41, 47}, {60, 15, 70, 25}}));

        cgm::EDIT_COMMAND hide{};
        hide.flags = cgm::kVisibilityCommand;
        hide.word1.i = 1;
        // The visibility command hides the metafile's own polyline, which leaves the inserted and
        // the pasted polylines.
        ASSERT_EQ(run(hide, &scan.gpes[0], {}, 0), 0);
        again.calls.clear();
        ASSERT_EQ(scan.redraw(all), 0) << scan.message;
        EXPECT_EQ(again.of(cgm::kPolylineSlot).size(), 2u);
        // The redraw does not read the aux metafile through a link put in its place.
        const std::string copy = dir.path() + "/copy.aux";
        // The aux bytes are moved elsewhere, and a link to them is put at the aux name. The redraw
        // refuses to open it even though the target holds the same bytes.
        ASSERT_EQ(rename(auxName().c_str(), copy.c_str()), 0);
        ASSERT_EQ(symlink(copy.c_str(), auxName().c_str()), 0);
        EXPECT_EQ(scan.redraw(all), 1);
        EXPECT_EQ(std::string(scan.message), "%YQB-E-FOPEN, Could not open aux file: " + auxName());
        // RmAuxFile is called inside the loop, before the swapped pass makes its own inserts.
        cgm::RmAuxFile();
    }
}

}  // namespace
