#pragma once
// The observer of the viewer's benchmark programs: notes the end of a draw and counts the draws
// started; a failure ends the program.
#include <cstdio>
#include <cstdlib>

#include "viewer/base/observer.h"

namespace viewer_bench {

class Waiting final : public viewer::Observer {
public:
    void message(const char*) override {}
    void fatal(const char* text, viewer::YViewer*) override
    {
        std::fprintf(stdout, "fatal: %s\n", text);
        std::exit(1);
    }
    void start() override { ++starts; }
    int percentComplete(int) override { return 1; }
    void finished() override { done = true; }
    bool done = false;
    int starts = 0;
};

}  // namespace viewer_bench
