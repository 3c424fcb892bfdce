// The drawing program, run as a user runs it, on metafiles whose cell array claims far more cells
// than its bytes hold: what it costs follows the file and the window, never the claim.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "cell_builder.h"
#include "draw_fixture.h"

namespace cgm_draw_test {
namespace {

struct ProgramRun {
    int status = -1;      // exit status, -1 when it did not exit
    double cpu = 0;       // seconds of this child
    long peakKb = 0;      // the largest of the children so far
    std::string out;      // its standard output
};

// cgm_draw_driver FILE 800 600 -o IMAGE, its standard output into a file beside FILE.
ProgramRun DrawProgram(const std::string& file, const std::string& image)
{
    auto cpuSoFar = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const double before = cpuSoFar();
    const std::string outPath = file + ".out";
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        dup2(out, 1);
        execl(CGM_DRAW_DRIVER, CGM_DRAW_DRIVER, file.c_str(), "800", "600", "-o", image.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.cpu = cpuSoFar() - before;
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    run.peakKb = usage.ru_maxrss;
    std::ifstream in(outPath);
    run.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

bool Cell(QRgb pixel) { return pixel == 0x000000 || pixel == 0xff0000; }  // colour index 1 or 2

// A run-length cell array claiming 16,777,216 cells a row for 20 rows, in 178 bytes: drawn over
// the whole array, its rows alternately black and red, in time and memory far below what cells
// of that claim would take (the program alone takes about 45 MB under the sanitizers; a row
// buffer of the claim would be 64 MB, and a column grid as much again).
TEST_F(DrawTest, CellArrayClaimingMillionsOfCellsARowCostsWhatTheWindowShows)
{
    for (bool skewed : {false, true}) {
        SCOPED_TRACE(skewed ? "skewed" : "upright");
        const std::string file = write(skewed ? "skewed.cgm" : "upright.cgm",
                                       cgm_test::ClaimingCellArray(1 << 24, 20, skewed));
        const std::string png = file + ".png";
        const ProgramRun run = DrawProgram(file, png);
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.out.find("%YQB-W-CELL"), std::string::npos) << run.out;
        EXPECT_LT(run.cpu, 20.0);
        EXPECT_LT(run.peakKb, 150 * 1024);
        QImage image(QString::fromStdString(png));
        ASSERT_EQ(image.size(), QSize(800, 600));
        if (!skewed) {
            // From the left edge of the window to the right.
            for (int x = 0; x < 800; ++x) ASSERT_TRUE(Cell(At(image, x, 300))) << x;
        } else {
            // P to R rises from the lower left to the right edge; the top right corner is outside.
            EXPECT_TRUE(Cell(At(image, 400, 300)));
            EXPECT_TRUE(Cell(At(image, 760, 480)));
            EXPECT_EQ(At(image, 795, 5), 0xffffffu);
        }
    }
}

}  // namespace
}  // namespace cgm_draw_test
