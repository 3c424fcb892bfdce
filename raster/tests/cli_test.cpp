// The raster program's command line, run as a user would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_bytes.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status;
    std::string err;
};

std::string program()
{
    const char* dir = std::getenv("YDN_BUILD_DIR");
    // Without YDN_BUILD_DIR the build folder is taken relative to the test's working directory.
    return std::string(dir ? dir : "../../build") + "/raster/raster";
}

// Runs the program with the shell words given, standard error captured.
RunResult run(const std::string& args, const fs::path& dir)
{
    const fs::path err = dir / "stderr.txt";
    // The shell runs in the scratch folder, so relative names in args resolve there; paths are
    // quoted but args are not, so they split into words.
    const std::string command = "cd '" + dir.string() + "' && '" + program() + "' " + args + " 2>'" + err.string() + "' >/dev/null";
    const int raw = std::system(command.c_str());
    // A run ended by a signal reports -1.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, filebytes::read(err.string())};
}

class Cli : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/raster-cli-XXXXXX";
        // mkdtemp fills in the XXXXXX of the writable array and creates the folder.
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(Cli, UsageWithoutOrWithTwoFiles)
{
    const std::string p = program();
    const std::string usage = "%RASTER-E-USAGE Usage : " + p + " <par file> [-s] [-l <log file>] \n" +
                              "                     " + p + " <rgb file> [-i] [-l <log file>] \n";
    // No file, two files, or options without a file all give the same two-line usage and status 5.
    for (const char* args : {"", "a.par b.par", "-i", "-t tiff"}) {
        const RunResult r = run(args, dir_);
        EXPECT_EQ(r.status, 5) << args;
        EXPECT_EQ(r.err, usage) << args;
    }
    // "-s" has already sent the usage text to /dev/null when the missing file is noticed.
    const RunResult silent = run("-s", dir_);
    EXPECT_EQ(silent.status, 5);
    EXPECT_EQ(silent.err, "");
}

TEST_F(Cli, LogFileTakesEveryMessageInEitherOrder)
{
    for (const char* args : {"missing.par -l run.log", "-l run.log missing.par"}) {
        const RunResult r = run(args, dir_);
        EXPECT_NE(r.status, 0) << args;
        EXPECT_EQ(r.err, "") << args;
        // Removed so that the second order starts without a log.
        const std::string log = filebytes::read((dir_ / "run.log").string());
        EXPECT_NE(log.find("%RASTER-I-VERSION"), std::string::npos) << log;
        EXPECT_NE(log.find("RASTER Version 5.2.8\n"), std::string::npos) << log;
        fs::remove(dir_ / "run.log");
    }
}

TEST_F(Cli, UnopenableLogFileIsAWriteFailure)
{
    const RunResult r = run("x.par -l no/such/dir/run.log", dir_);
    // Status 2 when the log file cannot be opened for writing.
    EXPECT_EQ(r.status, 2);
}

TEST_F(Cli, SilentRunPrintsNothing)
{
    const RunResult r = run("-s missing.par", dir_);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.err, "");
}

// A job bound for standard output is refused after "-s" (it would be lost), but reaches a
// log file named after it.
TEST_F(Cli, JobOnStandardOutputNeedsSomewhereToGo)
{
    // Made absolute here because the run itself happens inside dir_.
    const fs::path sample = fs::absolute("../samples/sample.tif");
    std::ofstream(dir_ / "job.par") << "metafile = " << sample.string() << "\ngamma_value = 1.0\n";

    EXPECT_EQ(run("-s job.par", dir_).status, 5);

    EXPECT_EQ(run("job.par -l run.log -s", dir_).status, 0);
    const std::string log = filebytes::read((dir_ / "run.log").string());
    // The log holds the PJL job start and the reset escape, so the job's output reached it.
    EXPECT_NE(log.find("\x1b%-12345X@PJL"), std::string::npos);
    EXPECT_NE(log.find("\x1b" "E"), std::string::npos);
}

}  // namespace
