#pragma once
// Runs a built program of the raster library as a user would, standard error captured.
#include <gtest/gtest.h>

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

// A parameter file in the scratch directory that names the image (made absolute),
// "output_format" tiff, "gamma_value" 1.0 and the output file dir.path() + "out.tif"; the lines
// (each ending with a newline) are added to it. Its path.
std::string tiff_request(const ScratchDir& dir, const std::string& image, const std::string& lines = "");

// Converts the image with the viewer-build runner through tiff_request's parameter file.
RunResult convert_to_tiff(const ScratchDir& dir, const std::string& image, const std::string& lines = "");

// Whether the run ended with the status and its messages hold the line (newline included).
testing::AssertionResult ended_with(const RunResult& run, int status, const std::string& line);
