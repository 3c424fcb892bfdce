// Malformed metafiles through the wrapper's scan: each returns true, or false with a message,
// and the sanitizers see nothing.
#include "cell_builder.h"
#include "draw_fixture.h"
#include "element_lister.h"
#include "metafiles.h"

namespace cgm_draw_test {
namespace {

using cgm_test::Cat;
using cgm_test::Int;
using cgm_test::Real32;

// Where each element of a file starts, and the file's end.
std::vector<std::size_t> Boundaries(const Bytes& f)
{
    // Offsets come from the element lister in file order; appending the size makes the end of the
    // last element a boundary too.
    std::vector<std::size_t> at;
    for (const cgm_test::ListedElement& e : cgm_test::ListElements(f).elements) at.push_back(e.offset);
    at.push_back(f.size());
    return at;
}

// This fixture accepts either outcome from a scan, success or failure with a message, but always
// requires the two painters to agree.
class Malformed : public DrawTest {
protected:
    // Scans the file; a failure must come with a message.
    void scanned(const Bytes& file, const std::string& what)
    {
        // Every case writes over the same bad.cgm at 64 x 64 pixels, and each draw builds a new
        // wrapper.
        const Drawing d = draw(write("bad.cgm", file), 64, 64);
        // A false result with an empty message fails the case, labelled by what.
        EXPECT_TRUE(d.ok || !d.message.empty()) << what;
        EXPECT_TRUE(d.same) << what;
    }
};

TEST_F(Malformed, PlotutilsFileCutAnywhere)
{
    const Bytes whole = cgm_test::ReadFile(std::string(CGM_TEST_DATA) + "/pic-v3.cgm");
    const std::vector<std::size_t> at = Boundaries(whole);
    // More than twenty boundaries ensure the cuts land at many different places in the file.
    ASSERT_GT(at.size(), 20u);
    // Every boundary, and the middle of every fourth element (each scan makes a wrapper afresh).
    const auto cutAt = [&](std::size_t cut) {
        scanned(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut)), "cut at " + std::to_string(cut));
    };
    // k runs from 1 up to, but not including, the last entry, so no cut is made at the first
    // element's start or at the file's end: the file is never empty and never whole.
    for (std::size_t k = 1; k + 1 < at.size(); ++k) {
        cutAt(at[k]);
        // For every fourth k this also cuts inside the previous element, one past its midpoint:
        // with at[3] = 40 and at[4] = 60 the cut is at 51.
        if (k % 4 == 0) cutAt((at[k - 1] + at[k]) / 2 + 1);
    }
}

TEST_F(Malformed, OddValuesAndElements)
{
    // The id expression evaluates to 5; its parameters are an enumeration of 0 and the 16-bit
    // integers 9 and 23.
    const Bytes floats = El(1, 4 - 1 + 1 + 1, Cat({Enum(0), Int(9, 16), Int(23, 16)}));  // VDC REAL PRECISION
    // These bytes go in as the metafile descriptor of the real-VDC case, whose extent and
    // coordinates are then written as 32-bit reals.
    const Bytes realVdc = Cat({El(1, 3, Enum(1)), floats});
    const Bytes wide32 = El(1, 4, Int(32, 16));  // INTEGER PRECISION 32
    // Only four bytes of cell data follow this header, far fewer than the cells it claims; wide32
    // goes in as that case's metafile descriptor.
    cgm_test::CellArraySpec huge{{0, 0, 10, 10, 10, 0}, 100000, 100000, 8, 1, 32};
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"element longer than the file", Cat({Picture(El(4, 1, Points({0, 0, 10, 10}))), Bytes{0x40, 0x3e, 0, 1}})},
        {"long element of 32767 bytes, a few present",
         Picture(Cat({Bytes{0x40, 0x3f, 0x7f, 0xff}, Points({1, 2, 3, 4})}))},
        {"real VDC of +-1e30",
         Cat({cgm_test::CgmBuilder().beginMetafile().raw(realVdc).beginPicture()
                  .add(2, 6, Cat({Real32(0), Real32(0), Real32(1), Real32(1)})).beginBody()
                  .add(4, 1, Cat({Real32(-1e30f), Real32(1e30f), Real32(1e30f), Real32(-1e30f)}))
                  .add(4, 12, Cat({Real32(0.5f), Real32(0.5f), Real32(1e30f)}))
                  .endPicture().endMetafile().bytes()})},
        {"zero VDC extent", Picture(El(4, 1, Points({0, 0, 10, 10})), {}, {5, 5, 5, 5})},
        {"pen width far beyond the drawing",
         Picture(Cat({El(5, 3, Points({32000})), El(4, 1, Points({0, 0, 10, 10})), El(5, 28, Points({32000})),
                      El(5, 30, Enum(1)), El(4, 12, Points({5, 5, 4}))}),
                 {}, {0, 0, 10, 10})},
        {"cell array of 100000 x 100000 cells in a few bytes",
         Picture(El(4, 9, Cat({cgm_test::CellHeader(huge), Bytes{1, 2, 3, 4}})), {}, {0, 0, 10, 10}, wide32)},
        {"negative sizes",
         Picture(Cat({El(5, 7, Points({-10})), El(5, 6, Enum(4)), El(4, 3, Points({5, 5})), El(4, 12, Points({500, 500, -50})),
                      El(5, 28, Points({-7})), El(5, 30, Enum(1)), El(4, 11, Points({900, 900, 100, 100})),
                      El(4, 15, Points({10, 20, 10, -5, 40, 60, 1, -1, 1, 1}))}))},
        {"unknown classes and ids", Picture(Cat({El(9, 1, Points({1})), El(15, 31), El(4, 30, Points({1, 2})),
                                                  El(10, 3), El(4, 1, Points({0, 0, 1000, 1000}))}))},
    };
    // Each case is scanned on its own, and its label names any failure.
    for (const auto& c : cases) scanned(c.file, c.what);
}

}  // namespace
}  // namespace cgm_draw_test
