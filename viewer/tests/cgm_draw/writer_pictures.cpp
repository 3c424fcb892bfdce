/*
 * Writes test pictures through the CGM writer, one lambda per metafile element, in the order the
 * metafile needs them. Write opens the file, runs the lambdas while each succeeds and closes the
 * stream even after a failure, keeping the writer's message. WriterForm picks integer or real VDC
 * and indexed or direct colour. The square picture is always integer VDC with direct colour, with
 * metric scaling only when asked for.
 */
#include "writer_pictures.h"

#include <functional>
#include <vector>

#include "writer/writer.h"

namespace cgm_draw_test {

namespace {

using Call = std::function<int(cgm::Context&, char*)>;

// The metafile of the calls, in order, up to the first that fails.
bool Write(const std::string& path, const std::vector<Call>& calls, std::string& message)
{
    cgm::Context c;
    // The writer fills this buffer with its message. It starts empty, so a failure reported
    // without a message leaves an empty string.
    char text[cgm::kMessageSize] = {};
    // When the file cannot be opened, ok is false and none of the calls run.
    bool ok = cgm::yCgmInit(path.c_str(), c, text);
    for (const Call& call : calls)
        if (ok) ok = call(c, text);
    // The stream is ended whenever the context holds one, even after a failed call, so the file
    // gets closed. A failing end also fails the write.
    if (c.stream && !cgm::yCgmEnd(c, text)) ok = false;
    // On success, message is left as the caller passed it.
    if (!ok) message = text;
    return ok;
}

}  // namespace

bool WriteWriterPicture(const std::string& path, const WriterForm& form, std::string& message)
{
    using namespace cgm;
    // Any vdcType other than 1 writes integer VDC. For example, thousandth 250 becomes 25000 of
    // the extent 100000 as an integer, or 0.25 of 1 as a real.
    const bool real = form.vdcType == 1;
    // Thousandths of the extent as the writer's VDC value.
    const auto v = [&](int t) { return real ? VdcValue{0, t / 1000.0} : VdcValue{t * 100, 0.0}; };
    const auto p = [&](int x, int y) { return VdcPoint{v(x), v(y)}; };
    // Indices 2 and 3 get the same RGB values from the COLOR TABLE calls in the body, so both
    // colour forms draw the same picture.
    const Colour red = form.indexed ? Colour(2) : Colour(255, 0, 0);
    const Colour blue = form.indexed ? Colour(3) : Colour(0, 0, 255);
    return Write(path, {
        [](Context& c, char* m) { return yBeginMetafile("writer", c, m); },
        [](Context& c, char* m) { return yVersion(c, m); },
        [&](Context& c, char* m) { return yVdcType(form.vdcType, c, m); },
        [](Context& c, char* m) { return yMetafileDefaultsReplacement(1, c, m); },
        [&](Context& c, char* m) {
            // Precision is written between the METAFILE DEFAULTS REPLACEMENT calls with 1 and 0.
            return real ? yVdcRealPrecision(form.realPrecision, c, m) : yVdcIntegerPrecision(32, c, m);
        },
        [](Context& c, char* m) { return yMetafileDefaultsReplacement(0, c, m); },
        [](Context& c, char* m) { return yBeginPicture("picture", c, m); },
        [&](Context& c, char* m) { return yColorSelectionMode(form.indexed ? 0 : 1, c, m); },
        [](Context& c, char* m) { return yLineWidthSpecificationMode(0, c, m); },
        [&](Context& c, char* m) { return yVdcExtent(p(0, 0), p(1000, 1000), c, m); },
        [](Context& c, char* m) { return yBackgroundColor({255, 255, 255}, c, m); },
        [](Context& c, char* m) { return yBeginPictureBody(c, m); },
        [&](Context& c, char* m) { return !form.indexed || yColorTable(2, {255, 0, 0}, c, m); },
        [&](Context& c, char* m) { return !form.indexed || yColorTable(3, {0, 0, 255}, c, m); },
        [&](Context& c, char* m) { return yLineWidth(v(10), c, m); },
        [&](Context& c, char* m) { return yLineColor(red, c, m); },
        [&](Context& c, char* m) { return yPolyline(std::vector{p(100, 250), p(900, 250)}, c, m); },
        [](Context& c, char* m) { return yInteriorStyle(1, c, m); },
        [&](Context& c, char* m) { return yFillColor(blue, c, m); },
        [&](Context& c, char* m) { return yRectangle(p(100, 100), p(300, 200), c, m); },
        [](Context& c, char* m) { return yEndPicture(c, m); },
        [](Context& c, char* m) { return yEndMetafile(c, m); },
    }, message);
}

bool WriteSquarePicture(const std::string& path, int low, int high, int squareLow, int squareHigh, double metricScale,
                        std::string& message)
{
    using namespace cgm;
    // Coordinates are VDC integers as given, with no scaling to thousandths.
    const auto p = [](int x, int y) { return VdcPoint{VdcValue{x, 0.0}, VdcValue{y, 0.0}}; };
    // A metricScale of 0 or below skips the SCALING MODE element, so the picture keeps the default
    // scaling mode.
    return Write(path, {
        [](Context& c, char* m) { return yBeginMetafile("square", c, m); },
        [](Context& c, char* m) { return yVersion(c, m); },
        [](Context& c, char* m) { return yVdcType(0, c, m); },
        [](Context& c, char* m) { return yMetafileDefaultsReplacement(1, c, m); },
        [](Context& c, char* m) { return yVdcIntegerPrecision(32, c, m); },
        [](Context& c, char* m) { return yMetafileDefaultsReplacement(0, c, m); },
        [](Context& c, char* m) { return yBeginPicture("square", c, m); },
        [&](Context& c, char* m) { return metricScale <= 0 || yScalingMode(1, metricScale, c, m); },
        [](Context& c, char* m) { return yColorSelectionMode(1, c, m); },
        [&](Context& c, char* m) { return yVdcExtent(p(low, low), p(high, high), c, m); },
        [](Context& c, char* m) { return yBackgroundColor({255, 255, 255}, c, m); },
        [](Context& c, char* m) { return yBeginPictureBody(c, m); },
        [](Context& c, char* m) { return yInteriorStyle(1, c, m); },
        [](Context& c, char* m) { return yFillColor(Colour(0, 0, 255), c, m); },
        [&](Context& c, char* m) { return yRectangle(p(squareLow, squareLow), p(squareHigh, squareHigh), c, m); },
        [](Context& c, char* m) { return yEndPicture(c, m); },
        [](Context& c, char* m) { return yEndMetafile(c, m); },
    }, message);
}

}  // namespace cgm_draw_test
