// Metafiles from GNU plotutils (data/make-fixtures.sh) and their byte-swapped twins scan to END
// METAFILE with the counts the independent element lister predicts, and the twins give the same
// state and font names.
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cgm/state/handlers.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/element.h"
#include "element_lister.h"
#include "scan_harness.h"

namespace {

using cgm::Counter;
using cgm_test::Listing;

const char* const kFixtures[] = {"graph-v1", "graph-v3", "pic-v1", "pic-v3", "long-line", "two-pictures"};

std::string Path(const std::string& name, bool twin) { return "data/" + name + (twin ? "-swab" : "") + ".cgm"; }

using Counts = std::array<int, cgm::kCounters>;

// The counts of the standard's element table: ids outside each class's defined range, classes
// above 7. The fixtures hold no defaults replacement, no colour index and no GDP.
Counts Predict(const Listing& listing)
{
    Counts counts{};
    auto count = [&](Counter c) { ++counts[static_cast<int>(c)]; };
    const int last[] = {5, 15, 7, 6, 19, 35};
    for (const auto& e : listing.elements) {
        EXPECT_FALSE(e.elementClass == 1 && e.id == 12) << "a defaults replacement is not predicted";
        if (e.elementClass > 7) count(Counter::UndefinedClass);
        else if (e.elementClass == 6 && e.id != 1) count(Counter::UndefinedEscape);
        else if (e.elementClass < 6 && (e.id > last[e.elementClass] || (e.elementClass > 0 && e.id < 1)))
            count(static_cast<Counter>(static_cast<int>(Counter::UndefinedDelimiter) + e.elementClass));
    }
    return counts;
}

Counts Scanned()
{
    Counts counts;
    for (int c = 0; c < cgm::kCounters; ++c) counts[c] = cgm::ErrorCount(static_cast<Counter>(c));
    return counts;
}

TEST(PlotutilsFixtures, ScanWithThePredictedCounts)
{
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        const Listing listing = cgm_test::ListElements(cgm_test::ReadFile(Path(name, false)));
        ASSERT_TRUE(listing.ended);
        const Counts predicted = Predict(listing);
        int endPictures = 0;
        for (const auto& e : listing.elements) endPictures += e.elementClass == 0 && e.id == 5;

        cgm_test::ScanRun original;
        ASSERT_EQ(original.run(Path(name, false)), 0) << original.message;
        EXPECT_EQ(Scanned(), predicted);
        EXPECT_EQ(original.state.pictureNumber, endPictures);
        int undefined = 0;
        for (int c : predicted) undefined += c;
        EXPECT_EQ(undefined > 0, std::string(name).find("-v1") == std::string::npos && name != std::string("long-line"));
        EXPECT_EQ(original.out.find("Error Summary:") != std::string::npos, undefined > 0);

        cgm_test::ScanRun twin;
        ASSERT_EQ(twin.run(Path(name, true)), 0) << twin.message;
        EXPECT_EQ(twin.state.byteSwap, 1);
        EXPECT_EQ(Scanned(), predicted);
        EXPECT_EQ(twin.out, original.out);
        twin.state.byteSwap = 0;
        EXPECT_EQ(std::memcmp(&twin.state, &original.state, sizeof original.state), 0);
        EXPECT_EQ(std::vector<float>(twin.extent, twin.extent + 4),
                  std::vector<float>(original.extent, original.extent + 4));
    }
}

// Version 3 elements the interpreter does not define, counted one by one: pic2plot writes one
// metafile descriptor, one picture descriptor, one control element, one primitive and five
// attributes of version 3.
TEST(PlotutilsFixtures, VersionThreeElementsCounted)
{
    cgm_test::ScanRun scan;
    ASSERT_EQ(scan.run(Path("pic-v3", false)), 0);
    EXPECT_EQ(cgm::ErrorCount(Counter::UndefinedMetafileDescriptor), 1);
    EXPECT_EQ(cgm::ErrorCount(Counter::UndefinedPictureDescriptor), 1);
    EXPECT_EQ(cgm::ErrorCount(Counter::UndefinedControl), 1);
    EXPECT_EQ(cgm::ErrorCount(Counter::UndefinedGraphicalPrimitive), 1);
    EXPECT_EQ(cgm::ErrorCount(Counter::UndefinedAttribute), 5);
}

// FONT LIST read back from each file through the library gives the names the lister reads.
TEST(PlotutilsFixtures, FontListNamesInBothOrders)
{
    auto data = std::make_unique<cgm::DATA>();
    for (const char* name : {"graph-v1", "graph-v3", "pic-v1", "pic-v3", "long-line"}) {
        const Listing listing = cgm_test::ListElements(cgm_test::ReadFile(Path(name, false)));
        const cgm_test::ListedElement* fontList = nullptr;
        for (const auto& e : listing.elements)
            if (e.elementClass == 1 && e.id == 13) fontList = &e;
        ASSERT_NE(fontList, nullptr) << name;
        const std::vector<std::string> expected = cgm_test::ListStrings(fontList->params);
        ASSERT_FALSE(expected.empty());
        for (bool twin : {false, true}) {
            SCOPED_TRACE(Path(name, twin));
            const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(Path(name, twin).c_str(), "rb"),
                                                                      std::fclose);
            char message[cgm::kMessageSize] = "";
            int swap, length;
            ASSERT_EQ(cgm::ValidateFile(file.get(), &swap, message), 0);
            EXPECT_EQ(swap, twin ? 1 : 0);
            ASSERT_EQ(cgm::ReReadElement(static_cast<std::int64_t>(fontList->offset), swap, data.get(), file.get(),
                                         &length, message),
                      0);
            const int names = cgm::ReadFontList(length, data.get());
            std::vector<std::string> got;
            for (int k = 0; k < names; ++k) got.emplace_back(data->fontSlot(static_cast<std::size_t>(k)));
            EXPECT_EQ(got, expected);
        }
    }
}

}  // namespace
