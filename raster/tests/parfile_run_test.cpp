// The raster program reading a parameter file and an image as a user would run it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rtl_decode.h"
#include "scratch_dir.h"

extern char** environ;

namespace {

struct RunResult {
    int status;
    std::string messages;
};

// Runs the program with the arguments, standard error into a file of the scratch directory.
RunResult run_raster(const ScratchDir& dir, std::vector<std::string> args)
{
    const std::string program = std::string(std::getenv("YDN_BUILD_DIR")) + "/raster/raster";
    const std::string err = dir.path() + "stderr.txt";
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

std::string fixture_path(const char* name)
{
    return std::filesystem::absolute(std::string("data/") + name).string();
}

TEST(RasterProgram, InformationLine)
{
    ScratchDir dir;
    const RunResult r = run_raster(dir, {fixture_path("id.tif"), "-i"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.messages.find("\n%RASTER-I-IMAGE Raster format : tiff, Size : 4 x 8 pixels.\n"), std::string::npos)
        << r.messages;
}

TEST(RasterProgram, InformationOnAFileOfNoKnownFormat)
{
    ScratchDir dir;
    const RunResult r = run_raster(dir, {dir.write("notes.txt", "plain text, more than twelve bytes"), "-i"});
    EXPECT_EQ(r.status, 5);
    EXPECT_NE(r.messages.find("%RASTER-E-INPUT Could not determine file type for "), std::string::npos);
}

// Every option comes from the parameter file: the rotation turns the 8 x 4 image into 4 x 8,
// the output file name and "no standard output" put the job where the file says.
TEST(RasterProgram, ParameterFileDrivesTheConversion)
{
    ScratchDir dir;
    ScopedEnv work("YDNWRK", dir.path().c_str());
    const std::string rtl = dir.path() + "plot.final.rtl";
    const std::string par = dir.write("request.par", "MetaFile = " + fixture_path("id.tif") +
                                                         "\n#note rotate_angle = 180\n"
                                                         "output_filename = \"" + rtl + "\"\n"
                                                         "write_rtl_to_stdout = no\n"
                                                         "rotate_angle=90\n"
                                                         "unknown_word = 1\n");
    const RunResult r = run_raster(dir, {par});
    ASSERT_EQ(r.status, 0) << r.messages;
    EXPECT_NE(r.messages.find("%RASTER-I-ROTATE Image will be rotated by 90 degrees.\n"), std::string::npos);
    const rtltest::RtlJob job = rtltest::decode_rtl(rtltest::read_file(rtl));
    EXPECT_EQ(job.width, 4);
    EXPECT_EQ(job.height, 8);
}

}  // namespace
