#include <cstdlib>
#include <new>

#include "core/args.h"
#include "core/identify.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/output_file.h"
#include "core/pipeline.h"

int main(int argc, char** argv)
{
    using namespace raster;
    // Whatever buffer cannot be had, the run ends with the engine's own message; and a run
    // ended by a signal leaves no temporary of its job file behind.
    std::set_new_handler(rgb_out_of_memory);
    rgb_clean_up_on_signals();
    static RgbOptions options;  // lives until the process ends, as the drivers expect
    rgb_default_options(&options);
    const std::string parameter_file = rgb_get_args(argc, argv, &options);
    rgb_version();
    if (options.information) {
        rgb_print_info(&options);
    } else {
        rgb_get_options(parameter_file.c_str(), &options);
        RgbPassList passes;
        rgb_configure_passes(&passes, &options);
        rgb_execute_passes(&passes);
    }
    return EXIT_SUCCESS;
}
