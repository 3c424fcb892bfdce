#pragma once
// A metafile that holds every element of the writer once, written in an order that changes
// every precision and mode on the way: the tests' table of calls with the text the decoder
// reads back from each, and the seed file for the fuzz targets of the CGM readers.
#include <functional>
#include <string>
#include <vector>

#include "writer/writer.h"

namespace cgmtest {

inline cgm::VdcValue V(int i)
{
    return cgm::VdcValue{i, 0.0};
}
inline cgm::VdcValue R(double r)
{
    return cgm::VdcValue{0, r};
}
inline cgm::VdcPoint P(int x, int y)
{
    return cgm::VdcPoint{V(x), V(y)};
}
inline cgm::VdcPoint PR(double x, double y)
{
    return cgm::VdcPoint{R(x), R(y)};
}

struct Step {
    std::function<int(cgm::Context&, char*)> call;
    std::string expected;  // the element as the decoder reads it; empty when the call writes none
};

std::vector<Step> every_element();

}  // namespace cgmtest
