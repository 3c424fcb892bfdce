// The pass machinery with test drivers and filters: fan-out, dropping, depth-first order
// and the progress lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/options.h"
#include "core/pipeline.h"

namespace raster {
namespace {

// Drivers and filters are built by factories that cannot reach the fixture, so they log through
// this pointer, which SetUp aims at the fixture's trace_.
std::vector<std::string>* g_trace;  // what the test writer and filters saw, in order

// Opens a 3-scan grey image of two 1-byte pixels and hands out its scans in call order.
class CountingReader final : public RgbInputDriver {
public:
    int open(RgbOptions&, RgbImage& image) override
    {
        image.scans = 3;
        image.pixels_per_scan = 2;
        image.bytes_per_scan = 2;
        image.colour_model = kGrey;
        image.samples_per_pixel = 1;
        image.scan_layout = kOneSample;
        return 0;
    }
    int get_scan(RgbOptions&, RgbImage&, uint8_t* scan) override
    {
        // Both bytes carry the scan's number as a digit, so the scans read as 00, 11 and 22.
        scan[0] = scan[1] = uint8_t('0' + next_++);
        return 0;
    }

private:
    int next_ = 0;
};

class TraceWriter final : public RgbOutputDriver {
public:
    int open(RgbOptions&, RgbImage&) override { return 0; }
    int put_scan(RgbOptions&, RgbImage&, const uint8_t* scan) override
    {
        // Logs out followed by the scan's two bytes, for example out 0b for the doubler's marked
        // copy.
        g_trace->push_back(std::string("out ") + char(scan[0]) + char(scan[1]));
        return 0;
    }
};

// Factories that the fixture assigns to each pass as its input and output drivers.
std::unique_ptr<RgbInputDriver> counting_init() { return std::make_unique<CountingReader>(); }
std::unique_ptr<RgbOutputDriver> trace_init() { return std::make_unique<TraceWriter>(); }

// Emits each scan twice, the second copy from its own buffer with the second byte marked.
class Doubler final : public RgbFilterState {
public:
    int scan(RgbImages&, uint8_t* scan, RgbEmitted& emitted) override
    {
        copy_[0] = scan[0];
        copy_[1] = 'b';
        // Both pointers live in members rather than on the stack, so they stay valid after scan
        // returns, when emitted.scans is used.
        out_[0] = scan;
        out_[1] = copy_;
        emitted.scans = out_;
        emitted.count = 2;
        return 0;
    }

private:
    uint8_t copy_[2];
    uint8_t* out_[2];
};

// Drops the middle scan and records what it let through.
class DropOne final : public RgbFilterState {
public:
    int scan(RgbImages&, uint8_t* scan, RgbEmitted&) override
    {
        // Returning 1 drops the scan: in FanOutRunsDepthFirst neither 11 nor 1b reaches the
        // writer.
        if (scan[0] == '1') return 1;
        g_trace->push_back(std::string("keep ") + char(scan[0]) + char(scan[1]));
        // Returning 0 without setting emitted passes the incoming scan on unchanged.
        return 0;
    }
};

// Doubles the width of the output image at init, as a scaling filter would.
class Widen final : public RgbFilterState {
public:
    // Does nothing per scan; the widening happens in the factory below.
    int scan(RgbImages&, uint8_t*, RgbEmitted&) override { return 0; }
};

// Each RgbFilter pairs a name with a factory that receives the images the filter will read and
// write, and returns the per-pass state.
const RgbFilter doubler = {"doubler", [](RgbImages&) -> std::unique_ptr<RgbFilterState> { return std::make_unique<Doubler>(); }};
const RgbFilter drop_one = {"drop_one", [](RgbImages&) -> std::unique_ptr<RgbFilterState> { return std::make_unique<DropOne>(); }};
const RgbFilter widen = {"widen", [](RgbImages& images) -> std::unique_ptr<RgbFilterState> {
                             // Changes the out image, not the in image, so ChainImagesLinkFilters
                             // can see the width reach the pass output while the input keeps 2
                             // pixels.
                             images.out->pixels_per_scan *= 2;
                             return std::make_unique<Widen>();
                         }};

class Pipeline : public testing::Test {
protected:
    void SetUp() override
    {
        rgb_default_options(&options_);
        // Aimed here before each test, so the drivers and filters log into this fixture's trace_.
        g_trace = &trace_;
    }
    // Appends a pass to list that reads from CountingReader and writes to TraceWriter.
    RgbPass* add_pass(RgbPassList* list, const char* description)
    {
        RgbPass* pass = rgb_add_pass(list, &options_);
        pass->input_init = counting_init;
        pass->output_init = trace_init;
        pass->description = description;
        return pass;
    }
    RgbOptions options_;
    std::vector<std::string> trace_;
};

TEST_F(Pipeline, FanOutRunsDepthFirst)
{
    RgbPassList list;
    RgbPass* pass = add_pass(&list, "test");
    add_filter(pass, &drop_one, false);
    add_filter(pass, &doubler, true);  // at the front: runs before drop_one
    uint32_t scans = 0, pixels = 0;
    // Even though four scans reach the writer, scans comes back as 3.
    rgb_execute_pass(pass, &scans, &pixels);
    // Scan 1 is dropped in both copies; each emitted scan goes all the way to the output
    // before the next one leaves the doubler.
    const std::vector<std::string> expected = {"keep 00", "out 00", "keep 0b", "out 0b",
                                               "keep 22", "out 22", "keep 2b", "out 2b"};
    EXPECT_EQ(trace_, expected);
    EXPECT_EQ(scans, 3u);
}

TEST_F(Pipeline, ChainImagesLinkFilters)
{
    RgbPassList list;
    RgbPass* pass = add_pass(&list, "test");
    add_filter(pass, &widen, false);
    add_filter(pass, &doubler, false);
    // Pushed to the front, so the order becomes drop_one, widen, doubler.
    add_filter(pass, &drop_one, true);
    ASSERT_EQ(pass->filters.size(), 3u);
    EXPECT_EQ(pass->filters[0]->filter, &drop_one);
    EXPECT_EQ(pass->filters[0]->images.in, pass->images.in);
    // Each filter reads the image that the one before it writes.
    for (size_t i = 1; i < 3; ++i) EXPECT_EQ(pass->filters[i]->images.in, pass->filters[i - 1]->images.out);
    EXPECT_EQ(pass->filters[2]->images.out, pass->images.out);

    uint32_t scans = 0, pixels = 0;
    rgb_execute_pass(pass, &scans, &pixels);
    EXPECT_EQ(pixels, 4u);  // the widening filter's output image reached the pass output
    EXPECT_EQ(pass->images.in->pixels_per_scan, 2u);
}

TEST_F(Pipeline, ProgressLinesNumberEveryPass)
{
    RgbPassList list;
    add_pass(&list, "first");
    add_pass(&list, "second");
    options_.pass_total = 2;
    testing::internal::CaptureStderr();
    rgb_execute_passes(&list);
    const std::string err = testing::internal::GetCapturedStderr();
    // Each pass prints its number out of pass_total and its description, with a blank line before
    // the first line and after each one.
    EXPECT_EQ(err, "\n%RASTER-I-EXEC Pass 1 of 2 : first.\n\n%RASTER-I-EXEC Pass 2 of 2 : second.\n\n");
    EXPECT_EQ(list.final_scans, 3u);
    // With no filters, each of the two passes sends its 3 scans straight to the writer, giving 6
    // trace lines.
    EXPECT_EQ(trace_.size(), 6u);
}

class FailingWriter final : public RgbOutputDriver {
public:
    int open(RgbOptions&, RgbImage&) override { return 0; }
    // Returning 1 makes rgb_execute_pass print the PUTSCAN error and exit with code 5.
    int put_scan(RgbOptions&, RgbImage&, const uint8_t*) override { return 1; }
};

TEST_F(Pipeline, DriverFailureIsFatal)
{
    RgbPassList list;
    RgbPass* pass = add_pass(&list, "test");
    // Replaces the trace writer for this pass only.
    pass->output_init = [] { return std::unique_ptr<RgbOutputDriver>(std::make_unique<FailingWriter>()); };
    uint32_t scans, pixels;
    EXPECT_EXIT(rgb_execute_pass(pass, &scans, &pixels), testing::ExitedWithCode(5),
                "%RASTER-E-PUTSCAN Data output read error. \n");
}

TEST(OrientationOptions, CombinesAngleAndMirror)
{
    struct Row { int angle, mirror, o, f, want_angle, want_mirror; };
    // Each row gives the starting angle and mirror, the two arguments, and the angle and mirror
    // expected. For example, from 0, 0 the arguments (0, 0) give 270 mirrored, (0, 1) leave both
    // unchanged, and (1, 1) clear a set mirror.
    const Row rows[] = {
        {0, 0, 0, 1, 0, 0},   {0, 0, 0, 0, 270, 1}, {0, 1, 1, 1, 0, 0},   {0, 0, 1, 0, 270, 0},
        {0, 0, 2, 1, 180, 1}, {0, 0, 3, 0, 90, 1},  {180, 0, 0, 1, 180, 0}, {90, 0, 0, 1, 90, 0},
        {270, 0, 1, 0, 180, 0}, {0, 1, 7, 1, 0, 1},
    };
    for (const Row& r : rows) {
        RgbOptions options;
        rgb_default_options(&options);
        options.ortho_angle = r.angle;
        options.mirror = int16_t(r.mirror);
        configure_orientation_options(&options, r.o, r.f);
        EXPECT_EQ(options.ortho_angle, r.want_angle) << r.angle << " " << r.o << " " << r.f;
        EXPECT_EQ(options.mirror, r.want_mirror) << r.angle << " " << r.o << " " << r.f;
    }
}

}  // namespace
}  // namespace raster
