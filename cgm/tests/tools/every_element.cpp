// every_element OUTPUT.cgm: writes the metafile of every writer element (the tests' table),
// a seed for the fuzz targets of the CGM readers.
#include <cstdio>

#include "every_element.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cgm\n", argv[0]);
        return 2;
    }
    cgm::Context c;
    char message[cgm::kMessageSize] = {};
    if (!cgm::yCgmInit(argv[1], c, message)) {
        std::fprintf(stderr, "%s\n", message);
        return 1;
    }
    for (const cgmtest::Step& step : cgmtest::every_element())
        if (!step.call(c, message)) {
            std::fprintf(stderr, "%s: %s\n", step.expected.c_str(), message);
            return 1;
        }
    if (!cgm::yCgmEnd(c, message)) {
        std::fprintf(stderr, "%s\n", message);
        return 1;
    }
    return 0;
}
