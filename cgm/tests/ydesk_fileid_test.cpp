// The job-submission program's build of file identification has no CGM row: no metafile is
// ever named "CGM" there.
#include <string>

#include <gtest/gtest.h>

#include "fileid/fileid.h"

namespace {

// Every data file, in both its plain and "-swab" form, is run through identification, and none may
// be reported as CGM.
TEST(YdeskFileid, NeverNamesCgm)
{
    for (const char* name : {"graph-v1", "graph-v3", "pic-v1", "pic-v3", "long-line", "two-pictures"}) {
        for (const char* suffix : {"", "-swab"}) {
            const std::string path = std::string("data/") + name + suffix + ".cgm";
            const char* type = nullptr;
            int count = 0, status = -1;
            double* records = nullptr;
            // Cleared first, so whatever fileid writes into them stays terminated.
            char units[fileid::kTextSize] = "", message[fileid::kTextSize] = "";
            testing::internal::CaptureStdout();
            // The status is not checked: only the type reported matters here.
            fileid::fileid(path.c_str(), 0, 1, &type, &count, &status, &records, units, message);
            testing::internal::GetCapturedStdout();
            EXPECT_TRUE(type == nullptr || std::string(type) != "CGM") << path;
            // The records fileid returns are released for each file.
            std::free(records);
        }
    }
    // The format table ends at the row whose recognise is null, and no row before it may be named
    // CGM.
    for (const fileid::Format* row = fileid::formats; row->recognise; ++row) EXPECT_STRNE(row->name, "CGM");
}

}  // namespace
