#pragma once
// Runs a built program of the raster library as a user would, standard error captured.
#include <string>
#include <vector>

#include "scratch_dir.h"

struct RunResult {
    int status;
    std::string messages;
};

// The programs, as paths in the build folder: the raster program, and the same main built over
// the viewer build of the library (a test program: no other program runs that build's readers
// and writers from a parameter file).
inline constexpr const char* kRasterProgram = "raster/raster";
inline constexpr const char* kViewerRunProgram = "raster/tests/raster_viewer_run";

// Runs the program with the arguments, standard error into a file of the scratch directory
// and standard output to /dev/null.
RunResult run_raster(const ScratchDir& dir, std::vector<std::string> args, const char* program = kRasterProgram);
