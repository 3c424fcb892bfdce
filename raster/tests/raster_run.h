#pragma once
// Runs the built raster program as a user would, standard error captured.
#include <string>
#include <vector>

#include "scratch_dir.h"

struct RunResult {
    int status;
    std::string messages;
};

// Runs the program with the arguments, standard error into a file of the scratch directory
// and standard output to /dev/null.
RunResult run_raster(const ScratchDir& dir, std::vector<std::string> args);
