// The scan buffer outputs run as a user would: "scanbuffer" is a plotter output and needs the
// plotter configuration "PLOTTER", "scanbuffer24" needs none. The scans stay in the process,
// so nothing is written to the work directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "raster_run.h"
#include "scratch_dir.h"

namespace {

// A configuration record as the job-submission program writes it (2816 bytes, big-endian):
// a colour plotter of 300 dots per inch; every text field empty.
std::string plotter_record()
{
    std::string record(2816, '\0');
    const uint32_t words[5] = {0, 2, 300, 1331, 180000};
    for (size_t w = 0; w < 5; ++w)
        for (size_t i = 0; i < 4; ++i) record[4 * w + i] = char(words[w] >> (24 - 8 * i));
    return record;
}

std::set<std::string> files_in(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

struct Conversion {
    RunResult result;
    std::set<std::string> files;  // the work directory afterwards
};

Conversion convert(const ScratchDir& dir, const std::string& output, bool with_plotter)
{
    ScopedEnv prg("YDNPRG", dir.path().c_str());
    ScopedEnv work("YDNWRK", dir.path().c_str());
    if (with_plotter) dir.write("PLOTTER.cfg", plotter_record());
    const std::string image = std::filesystem::absolute("data/id.tif").string();
    const std::string par = dir.write("request.par", "metafile = " + image + "\noutput_format = " + output + "\n");
    Conversion run{run_raster(dir, {par}), {}};
    run.files = files_in(dir.path());
    return run;
}

bool has(const std::string& messages, const std::string& line)
{
    return messages.find(line + "\n") != std::string::npos;
}

TEST(ScanBufferRun, PlotterOutputWithItsConfiguration)
{
    ScratchDir dir;
    const Conversion run = convert(dir, "scanbuffer", true);
    EXPECT_EQ(run.result.status, 0) << run.result.messages;
    EXPECT_TRUE(has(run.result.messages, "%RASTER-I-PLOTTER Using plotter configuration file PLOTTER."));
    EXPECT_TRUE(has(run.result.messages, "%RASTER-I-OUTPUT Output format is scanbuffer."));
    EXPECT_TRUE(has(run.result.messages, "%RASTER-I-EXEC Pass 1 of 1 : Convert tiff to scanbuffer."));
    EXPECT_EQ(run.files, (std::set<std::string>{"PLOTTER.cfg", "request.par", "stderr.txt"}));
}

TEST(ScanBufferRun, PlotterOutputWithoutConfiguration)
{
    ScratchDir dir;
    const Conversion run = convert(dir, "scanbuffer", false);
    EXPECT_EQ(run.result.status, 5);
    EXPECT_TRUE(has(run.result.messages, "%RASTER-E-PLOTTER Error reading plotter configuration file PLOTTER."))
        << run.result.messages;
}

TEST(ScanBufferRun, ColourBufferReadsNoConfiguration)
{
    ScratchDir dir;
    const Conversion run = convert(dir, "scanbuffer24", false);
    EXPECT_EQ(run.result.status, 0) << run.result.messages;
    EXPECT_EQ(run.result.messages.find("PLOTTER"), std::string::npos);
    EXPECT_TRUE(has(run.result.messages, "%RASTER-I-EXEC Pass 1 of 1 : Convert tiff to scanbuffer24."));
    EXPECT_EQ(run.files, (std::set<std::string>{"request.par", "stderr.txt"}));
}

}  // namespace
