/*
 * Starts a built program as a child with posix_spawn, the given arguments after its path, standard
 * error written to stderr.txt in the scratch directory and standard output discarded, then waits
 * and returns the exit status with the captured messages. tiff_request writes a TIFF-conversion
 * parameter file, convert_to_tiff runs it through the viewer-build runner, and ended_with checks a
 * result's status and message.
 */
#include "raster_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "file_bytes.h"

extern char** environ;

RunResult run_raster(const ScratchDir& dir, std::vector<std::string> args, const char* built)
{
    // The path joins the build folder from YDN_BUILD_DIR with the relative path, such as
    // raster/raster.
    const std::string program = std::string(std::getenv("YDN_BUILD_DIR")) + "/" + built;
    const std::string err = dir.path() + "stderr.txt";
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    // The pointers stay valid because args is not changed after this loop; posix_spawn needs the
    // trailing null.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Truncating means the messages read back come from this run only.
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    // A child that did not exit normally, such as one killed by a signal, reports status -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, filebytes::read(err)};
}

std::string tiff_request(const ScratchDir& dir, const std::string& image, const std::string& lines)
{
    return dir.write("request.par", "metafile = " + std::filesystem::absolute(image).string() +
                                        "\noutput_format = tiff\ngamma_value = 1.0\n"
                                        "output_filename = " + dir.path() + "out.tif\n" + lines);
}

RunResult convert_to_tiff(const ScratchDir& dir, const std::string& image, const std::string& lines)
{
    return run_raster(dir, {tiff_request(dir, image, lines)}, kViewerRunProgram);
}

testing::AssertionResult ended_with(const RunResult& run, int status, const std::string& line)
{
    // The line is matched as a substring, so its trailing newline must match too.
    if (run.status == status && run.messages.find(line) != std::string::npos) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "status " << run.status << " (expected " << status << "), expected the line\n"
                                       << line << "among\n" << run.messages;
}
