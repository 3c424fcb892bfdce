/*
 * Parses the raster program's command line and prints its usage and version. rgb_get_args scans
 * the arguments from last to first, so a value is recognised by the flag before it (-l, -t, -c)
 * and consumed together with it; a word starting with '-' sets an option, and every other word is
 * the single file, a second or none being a usage error. Usage is a fatal message and exits.
 */
#include "args.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "messages.h"
#include "options.h"

namespace raster {

void usage(const char* program)
{
    rgb_status(kFatal, 2, "Usage : %s %s %s\n%s %s %s %s", program, "<par file> [-s] [-l <log file>]", "",
               "                    ", program, "<rgb file> [-i] [-l <log file>]", "");
    std::abort();  // not reached: a fatal message exits
}

void rgb_version()
{
    std::fputc('\n', stderr);
    rgb_status(kInfo, 1, "RASTER %s", "Version 5.2.8");
    std::fputc('\n', stderr);
}

namespace {

// Reopening rather than closing keeps descriptors 1 and 2 from being reused by another file.
void discard_standard_streams(RgbOptions* options)
{
    std::fflush(stdout);
    std::fflush(stderr);
    // Exits with status 5, without a message, if /dev/null cannot take both streams.
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) std::exit(5);
    options->streams_discarded = true;
}

void open_log(const char* path, RgbOptions* options)
{
    std::fflush(stdout);
    std::fflush(stderr);
    // Both streams append to the same file; if either reopen fails the failure is reported as
    // fatal.
    if (!std::freopen(path, "a", stdout) || !std::freopen(path, "a", stderr))
        rgb_status(kFatal, 7, "Log file %s cannot be opened.", path);
    options->streams_discarded = false;  // a job on standard output now reaches the log
}

}  // namespace

std::string rgb_get_args(int argc, char** argv, RgbOptions* options)
{
    if (argc < 2) usage(argv[0]);
    const char* file = nullptr;
    // Example: for "raster job.par -l run.log", i = 3 finds run.log after -l, opens the log and
    // skips -l; i = 1 then takes job.par as the file.
    for (int i = argc - 1; i >= 1; --i) {
        const char* arg = argv[i];
        if (arg[0] == '-') {
            // Only the second character is checked, so "-info" counts as -i, and any other dash
            // word, including a -l, -t or -c with no value after it, is ignored.
            if (arg[1] == 'i') options->information = 1;
            else if (arg[1] == 's') discard_standard_streams(options);
            continue;
        }
        const char* before = i > 1 ? argv[i - 1] : "";
        if (std::strcmp(before, "-l") == 0) {
            open_log(arg, options);
            --i;
        } else if (std::strcmp(before, "-t") == 0) {
            options->input_format = arg;
            --i;
        } else if (std::strcmp(before, "-c") == 0) {
            // The value of -c is consumed and not used.
            --i;
        } else {
            if (file) usage(argv[0]);
            file = arg;
        }
    }
    if (!file) usage(argv[0]);

    std::string path = file;
    while (!path.empty() && std::strchr(" \t\r\n\f\v", path.back())) path.pop_back();
    if (options->information) {
        options->input_file = path;
        return {};
    }
    options->parameter_file = path;
    return path;
}

}  // namespace raster
