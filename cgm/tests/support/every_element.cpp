/*
 * Builds one ordered script of writer calls, pairing each call with the text its element should
 * decode to, and runs that script into a file. every_element returns the steps.
 * write_every_element opens a Context with yCgmInit, runs the steps in order against that one
 * Context and message buffer, and closes it with yCgmEnd. Order matters: precision, mode and
 * VDC-type steps change how later steps are encoded. For that reason the script is grouped into
 * four pictures, and each picture switches precisions and colour modes before its body.
 */
#include "every_element.h"

#include "writer_files.h"

namespace cgmtest {

using namespace cgm;

// Returns the steps in run order. Every step writes through the same Context, so a value reads
// back as listed only given the precision and mode steps before it. For example, the ±70000 VDC
// extent needs more than 16 bits, and the clip rectangle's 2000000000 comes after the switch to
// 32-bit VDC integers.
std::vector<Step> every_element()
{
    // The three arc points are captured by copy in two lambdas below, because the returned steps
    // outlive this function's locals.
    const std::vector<VdcPoint> arc = {P(0, 0), P(1, 1), P(2, 0)};
    // Each expected string is the class/id and decoded values of the element the step writes. The
    // steps from yVdcIntegerPrecision(24) through yMetafileDefaultsReplacement(0) expect nothing
    // of their own, because their elements are the braced children in the 1/12 text. Real
    // precision codes read back as in the State table: 1 as floating 0 9 23, 2 as 0 12 52, 4 as
    // fixed 1 32 32, and 3 as 1 16 16.
    return {
        {[](Context& c, char* m) { return yBeginMetafile("all elements", c, m); }, "0/1 \"all elements\""},
        {[](Context& c, char* m) { return yVersion(c, m); }, "1/1 1"},
        {[](Context& c, char* m) { return yDescription("every element once", c, m); }, "1/2 \"every element once\""},
        // Each INTEGER PRECISION is itself written at the precision before it.
        {[](Context& c, char* m) { return yIntegerPrecision(8, c, m); }, "1/4 8"},
        {[](Context& c, char* m) {
             // Two class/id pairs; the expected 1/11 text starts with their count, 2, and the
             // element is written at the 8-bit integer precision set just before.
             const int pairs[] = {4, 1, 5, 2};
             return yMetafileElementsList(0, 0, pairs, c, m);
         },
         "1/11 2 4 1 5 2"},
        {[](Context& c, char* m) { return yIntegerPrecision(24, c, m); }, "1/4 24"},
        {[](Context& c, char* m) { return yMetafileElementsList(1, 0, {}, c, m); }, "1/11 1 -1 0"},
        {[](Context& c, char* m) { return yIntegerPrecision(32, c, m); }, "1/4 32"},
        {[](Context& c, char* m) { return yMetafileElementsList(0, 1, {}, c, m); }, "1/11 1 -1 1"},
        {[](Context& c, char* m) { return yRealPrecision(1, c, m); }, "1/5 0 9 23"},
        {[](Context& c, char* m) { return yIndexPrecision(8, c, m); }, "1/6 8"},
        {[](Context& c, char* m) { return yColorPrecision(16, c, m); }, "1/7 16"},
        {[](Context& c, char* m) { return yColorIndexPrecision(16, c, m); }, "1/8 16"},
        {[](Context& c, char* m) { return yMaxColorIndex(300, c, m); }, "1/9 300"},
        {[](Context& c, char* m) { return yColorValueExtent({0, 0, 0, 1000, 2000, 3000}, c, m); },
         "1/10 rgb(0,0,0) rgb(1000,2000,3000)"},
        {[](Context& c, char* m) { return yMetafileDefaultsReplacement(1, c, m); }, "1/12 {3/1 24} {2/5 0}"},
        {[](Context& c, char* m) { return yVdcIntegerPrecision(24, c, m); }, ""},
        {[](Context& c, char* m) { return yEdgeWidthSpecificationMode(0, c, m); }, ""},
        {[](Context& c, char* m) { return yMetafileDefaultsReplacement(0, c, m); }, ""},
        {[](Context& c, char* m) {
             // Two font names, read back as two quoted strings in one FONT LIST element.
             const char* names[] = {"HERSHEY:SIMPLEX", "Helvetica"};
             return yFontList(names, c, m);
         },
         "1/13 \"HERSHEY:SIMPLEX\" \"Helvetica\""},
        {[](Context& c, char* m) {
             // Types and names pair up by position, type 0 with ASCII and type 4 with Latin, as
             // the expected text interleaves them.
             const int types[] = {0, 4};
             const char* names[] = {"ASCII", "Latin"};
             return yCharacterSetList(types, names, c, m);
         },
         "1/14 0 \"ASCII\" 4 \"Latin\""},
        {[](Context& c, char* m) { return yCharacterCodingAnnouncer(3, c, m); }, "1/15 3"},

        // Picture one: 24-bit, then 32-bit integer VDC, direct colour, absolute widths.
        {[](Context& c, char* m) { return yBeginPicture("picture one", c, m); }, "0/3 \"picture one\""},
        {[](Context& c, char* m) { return yScalingMode(1, 0.125, c, m); }, "2/1 1 0.125"},
        {[](Context& c, char* m) { return yColorSelectionMode(1, c, m); }, "2/2 1"},
        {[](Context& c, char* m) { return yLineWidthSpecificationMode(0, c, m); }, "2/3 0"},
        {[](Context& c, char* m) { return yMarkerSizeSpecificationMode(0, c, m); }, "2/4 0"},
        {[](Context& c, char* m) { return yVdcExtent(P(-70000, 0), P(70000, 90000), c, m); },
         "2/6 (-70000,0) (70000,90000)"},
        {[](Context& c, char* m) { return yBackgroundColor({65535, 0, 1}, c, m); }, "2/7 rgb(65535,0,1)"},
        {[](Context& c, char* m) { return yVdcIntegerPrecision(32, c, m); }, "3/1 32"},
        {[](Context& c, char* m) { return yAuxiliaryColor(Colour(1, 2, 3), c, m); }, "3/3 rgb(1,2,3)"},
        {[](Context& c, char* m) { return yTransparency(1, c, m); }, "3/4 1"},
        {[](Context& c, char* m) { return yClipRectangle(P(-5, -6), P(2000000000, 7), c, m); },
         "3/5 (-5,-6) (2000000000,7)"},
        {[](Context& c, char* m) { return yClipIndicator(0, c, m); }, "3/6 0"},
        {[](Context& c, char* m) { return yBeginPictureBody(c, m); }, "0/4"},
        {[](Context& c, char* m) { return yLineBundleIndex(7, c, m); }, "5/1 7"},
        {[](Context& c, char* m) { return yLineType(2, c, m); }, "5/2 2"},
        {[](Context& c, char* m) { return yLineWidth(V(12), c, m); }, "5/3 12"},
        {[](Context& c, char* m) { return yLineColor(Colour(10, 20, 30), c, m); }, "5/4 rgb(10,20,30)"},
        {[](Context& c, char* m) { return yMarkerBundleIndex(3, c, m); }, "5/5 3"},
        {[](Context& c, char* m) { return yMarkerType(5, c, m); }, "5/6 5"},
        {[](Context& c, char* m) { return yMarkerSize(V(-4), c, m); }, "5/7 -4"},
        {[](Context& c, char* m) { return yMarkerColor(Colour(40000, 1, 2), c, m); }, "5/8 rgb(40000,1,2)"},
        {[](Context& c, char* m) { return yPolyline(std::vector{P(1, 2), P(-3, 4)}, c, m); }, "4/1 (1,2) (-3,4)"},
        {[](Context& c, char* m) { return yDisjointPolyline(std::vector{P(0, 0), P(1, 1), P(2, 2), P(3, 3)}, c, m); },
         "4/2 (0,0) (1,1) (2,2) (3,3)"},
        {[](Context& c, char* m) { return yPolyMarker(std::vector{P(5, 5)}, c, m); }, "4/3 (5,5)"},
        {[](Context& c, char* m) { return yText(P(10, 20), 1, "Hello", c, m); }, "4/4 (10,20) 1 \"Hello\""},
        {[](Context& c, char* m) { return yRestrictedText(V(100), V(50), P(1, 1), 0, "Hi", c, m); },
         "4/5 100 50 (1,1) 0 \"Hi\""},
        {[](Context& c, char* m) { return yAppendText(" there", 1, c, m); }, "4/6 1 \" there\""},
        {[](Context& c, char* m) { return yPolygon(std::vector{P(0, 0), P(10, 0), P(5, 8)}, c, m); },
         "4/7 (0,0) (10,0) (5,8)"},
        {[](Context& c, char* m) {
             // One edge flag per vertex; the expected text follows each point with its flag.
             const int flags[] = {1, 2, 3};
             return yPolygonSet(std::vector{P(0, 0), P(1, 0), P(1, 1)}, flags, c, m);
         },
         "4/8 (0,0) 1 (1,0) 2 (1,1) 3"},
        {[](Context& c, char* m) {
             // A 2 by 2 array at local colour precision 8 in mode 1. Picture one is in direct
             // colour, so the twelve values are four cells of three components each, and the
             // expected text lists only the header parameters.
             const int cells[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
             return yCellArray(P(0, 2), P(2, 0), P(2, 2), 2, 2, 8, 1, cells, c, m);
         },
         "4/9 (0,2) (2,0) (2,2) 2 2 8 1"},
        {[](Context& c, char* m) { return yRectangle(P(0, 0), P(100, 50), c, m); }, "4/11 (0,0) (100,50)"},
        {[](Context& c, char* m) { return yCircle(P(5, 5), V(3), c, m); }, "4/12 (5,5) 3"},
        {[arc](Context& c, char* m) { return yCircularArc3Point(arc[0], arc[1], arc[2], c, m); },
         "4/13 (0,0) (1,1) (2,0)"},
        {[arc](Context& c, char* m) { return yCircularArc3PointClose(arc[0], arc[1], arc[2], 1, c, m); },
         "4/14 (0,0) (1,1) (2,0) 1"},
        {[](Context& c, char* m) { return yCircularArcCenter(P(0, 0), V(1), V(0), V(0), V(1), V(10), c, m); },
         "4/15 (0,0) 1 0 0 1 10"},
        {[](Context& c, char* m) { return yCircularArcCenterClose(P(0, 0), V(1), V(0), V(0), V(1), V(10), 0, c, m); },
         "4/16 (0,0) 1 0 0 1 10 0"},
        {[](Context& c, char* m) { return yEllipse(P(0, 0), P(4, 0), P(0, 2), c, m); }, "4/17 (0,0) (4,0) (0,2)"},
        {[](Context& c, char* m) { return yEllipseArc(P(0, 0), P(4, 0), P(0, 2), V(1), V(0), V(0), V(1), c, m); },
         "4/18 (0,0) (4,0) (0,2) 1 0 0 1"},
        {[](Context& c, char* m) {
             // The trailing 1 is the last value of the 4/19 text, after the four vector
             // components.
             return yEllipseArcClose(P(0, 0), P(4, 0), P(0, 2), V(1), V(0), V(0), V(1), 1, c, m);
         },
         "4/19 (0,0) (4,0) (0,2) 1 0 0 1 1"},
        {[](Context& c, char* m) { return yEndPicture(c, m); }, "0/5"},

        // Picture two: real VDC in 64 bits, 64-bit reals, indexed colour, scaled edge widths.
        {[](Context& c, char* m) { return yVdcType(1, c, m); }, "1/3 1"},
        {[](Context& c, char* m) { return yRealPrecision(2, c, m); }, "1/5 0 12 52"},
        {[](Context& c, char* m) { return yIntegerPrecision(16, c, m); }, "1/4 16"},
        {[](Context& c, char* m) { return yIndexPrecision(16, c, m); }, "1/6 16"},
        {[](Context& c, char* m) { return yColorIndexPrecision(8, c, m); }, "1/8 8"},
        {[](Context& c, char* m) { return yBeginPicture("picture two", c, m); }, "0/3 \"picture two\""},
        {[](Context& c, char* m) { return yVdcRealPrecision(2, c, m); }, "3/2 0 12 52"},
        {[](Context& c, char* m) { return yColorSelectionMode(0, c, m); }, "2/2 0"},
        {[](Context& c, char* m) { return yEdgeWidthSpecificationMode(1, c, m); }, "2/5 1"},
        {[](Context& c, char* m) { return yVdcExtent(PR(0.5, -1.25), PR(1e6, 2.75), c, m); },
         "2/6 (0.5,-1.25) (1000000,2.75)"},
        {[](Context& c, char* m) { return yBeginPictureBody(c, m); }, "0/4"},
        {[](Context& c, char* m) { return yTextBundleIndex(2, c, m); }, "5/9 2"},
        {[](Context& c, char* m) { return yTextFontIndex(3, c, m); }, "5/10 3"},
        {[](Context& c, char* m) { return yTextPrecision(2, c, m); }, "5/11 2"},
        {[](Context& c, char* m) { return yCharacterExpansionFactor(0.75, c, m); }, "5/12 0.75"},
        {[](Context& c, char* m) { return yCharacterSpacing(-0.5, c, m); }, "5/13 -0.5"},
        {[](Context& c, char* m) { return yTextColor(Colour(200), c, m); }, "5/14 ci(200)"},
        {[](Context& c, char* m) { return yCharacterHeight(R(12.5), c, m); }, "5/15 12.5"},
        {[](Context& c, char* m) { return yCharacterOrientation(R(0), R(1), R(1), R(0), c, m); }, "5/16 0 1 1 0"},
        {[](Context& c, char* m) { return yTextPath(3, c, m); }, "5/17 3"},
        {[](Context& c, char* m) { return yTextAlignment(4, 6, 0.25, 0.5, c, m); }, "5/18 4 6 0.25 0.5"},
        {[](Context& c, char* m) { return yCharacterSetIndex(1, c, m); }, "5/19 1"},
        {[](Context& c, char* m) { return yAlternateCharacterSetIndex(2, c, m); }, "5/20 2"},
        {[](Context& c, char* m) { return yFillBundleIndex(4, c, m); }, "5/21 4"},
        {[](Context& c, char* m) { return yInteriorStyle(3, c, m); }, "5/22 3"},
        {[](Context& c, char* m) { return yFillColor(Colour(5), c, m); }, "5/23 ci(5)"},
        {[](Context& c, char* m) { return yHatchIndex(6, c, m); }, "5/24 6"},
        {[](Context& c, char* m) { return yPatternIndex(7, c, m); }, "5/25 7"},
        {[](Context& c, char* m) { return yEdgeBundleIndex(8, c, m); }, "5/26 8"},
        {[](Context& c, char* m) { return yEdgeType(5, c, m); }, "5/27 5"},
        {[](Context& c, char* m) { return yEdgeWidth(R(2.5), c, m); }, "5/28 2.5"},
        {[](Context& c, char* m) { return yEdgeColor(Colour(9), c, m); }, "5/29 ci(9)"},
        {[](Context& c, char* m) { return yEdgeVisibility(1, c, m); }, "5/30 1"},
        {[](Context& c, char* m) { return yFillReferencePoint(PR(1.5, 2.5), c, m); }, "5/31 (1.5,2.5)"},
        {[](Context& c, char* m) {
             // The six values fill the 3 by 2 pattern. Picture two is in indexed colour, so each
             // value is one colour index and reads back inside the brackets.
             const int cells[] = {1, 2, 3, 4, 5, 6};
             return yPatternTable(1, 3, 2, 4, cells, c, m);
         },
         "5/32 1 3 2 4 [1,2,3,4,5,6]"},
        {[](Context& c, char* m) { return yPatternSize(R(1), R(0), R(0), R(1), c, m); }, "5/33 1 0 0 1"},
        {[](Context& c, char* m) { return yColorTable(200, {255, 128, 0}, c, m); }, "5/34 ci(200) rgb(255,128,0)"},
        {[](Context& c, char* m) {
             // Starting at index 1, the six values form two RGB triples, so this reads back as the
             // same 5/34 element as a single entry, only with two colours.
             const int colours[] = {1, 2, 3, 4, 5, 6};
             return yColorTableExtended(1, colours, c, m);
         },
         "5/34 ci(1) rgb(1,2,3) rgb(4,5,6)"},
        {[](Context& c, char* m) {
             // Two type/value pairs of aspect source flags, passed flat and read back in the same
             // order.
             const int pairs[] = {0, 1, 17, 0};
             return yAspectSourceFlags(pairs, c, m);
         },
         "5/35 0 1 17 0"},
        {[](Context& c, char* m) { return yLineCap(5, 3, c, m); }, "5/37 5 3"},
        {[](Context& c, char* m) { return yLineJoin(4, c, m); }, "5/38 4"},
        {[](Context& c, char* m) { return yLineWidth(R(0.5), c, m); }, "5/3 0.5"},
        {[](Context& c, char* m) { return yMarkerSize(R(2.25), c, m); }, "5/7 2.25"},
        {[](Context& c, char* m) { return yPolyline(std::vector{PR(0.5, 0.25), PR(-1.5, 3)}, c, m); },
         "4/1 (0.5,0.25) (-1.5,3)"},
        {[](Context& c, char* m) { return yCircle(PR(1, 1), R(0.5), c, m); }, "4/12 (1,1) 0.5"},
        {[](Context& c, char* m) { return yText(PR(2, 3), 1, "text", c, m); }, "4/4 (2,3) 1 \"text\""},
        // Run-length cells below 8 bits: one bit stream of 16-bit counts and 2-bit colours.
        {[](Context& c, char* m) {
             // Runs are count/colour pairs: 3 cells of colour 1, then 2 cells of colour 2, fill
             // the 5 by 1 array exactly, at local colour precision 2 in mode 0.
             const int runs[] = {3, 1, 2, 2};
             return yCellArray(PR(0, 1), PR(5, 0), PR(5, 1), 5, 1, 2, 0, runs, c, m);
         },
         "4/9 (0,1) (5,0) (5,1) 5 1 2 0"},
        {[](Context& c, char* m) { return yEndPicture(c, m); }, "0/5"},

        // Picture three: 32.32 fixed-point reals, 32-bit floating-point VDC, the trace records.
        {[](Context& c, char* m) { return yRealPrecision(4, c, m); }, "1/5 1 32 32"},
        {[](Context& c, char* m) { return yBeginPicture("picture three", c, m); }, "0/3 \"picture three\""},
        {[](Context& c, char* m) { return yVdcRealPrecision(1, c, m); }, "3/2 0 9 23"},
        {[](Context& c, char* m) { return yVdcExtent(PR(0, 0), PR(10, 10), c, m); }, "2/6 (0,0) (10,10)"},
        {[](Context& c, char* m) { return yBeginPictureBody(c, m); }, "0/4"},
        {[](Context& c, char* m) { return yCharacterSpacing(0.25, c, m); }, "5/13 0.25"},
        {[](Context& c, char* m) {
             // The GDP call takes its parameters from c.trace_init, so the record must be stored
             // on the Context before yGdp(-4). The expected text lists the four points and then
             // the remaining fields in order.
             c.trace_init = TraceInit{PR(1, 2), PR(1, 0), PR(0, 1), PR(0, 1), {1, 2, 3, 0, 0.5, -0.5}, 1, 4, 2,
                                      {0.25, -0.25}, {1, 2, 3, 4}};
             return yGdp(-4, c, m);
         },
         "4/10 -4 (1,2) (1,0) (0,1) (0,1) 0 1 2 3 0 0.5 -0.5 1 4 2 0.25 -0.25 1 2 3 4"},
        {[](Context& c, char* m) {
             // The trace data come from c.trace_data in the same way, and they are read back at
             // the sample format the trace initialisation above set, so this step must follow it.
             c.trace_data.ints = {100, 7, -200, 65535};
             return yGdp(-5, c, m);
         },
         "4/10 -5 100 7 -200 65535"},
        {[](Context& c, char* m) {
             // The PIP trace is filled in place through a reference before the GDP call reads it.
             // Members are set by index, three here, and each appears in the sdr text after the
             // group id and normaliser.
             PipTrace& t = c.pip_trace;
             t.position = PR(3.5, 4);
             t.group_id = 9;
             t.normaliser = 0.5;
             t.members[0] = SdrMember{16, 2, {}, {1.5, -2}};
             t.members[1] = SdrMember{2, 2, {3, 4}, {}};
             t.members[2] = SdrMember{3, 1, {1, 2, 3}, {}};
             return yGdp(-3000, c, m);
         },
         "4/10 -3000 1 (3.5,4) sdr{6:1:9 12:1:0.5 16:2:1.5,-2 2:2:3,4 3:1:rgb(1,2,3)}"},
        {[](Context& c, char* m) { return yEndPicture(c, m); }, "0/5"},

        // Picture four: back to integer VDC and 16.16 fixed-point reals.
        {[](Context& c, char* m) { return yRealPrecision(3, c, m); }, "1/5 1 16 16"},
        {[](Context& c, char* m) { return yVdcType(0, c, m); }, "1/3 0"},
        {[](Context& c, char* m) { return yBeginPicture("", c, m); }, "0/3 \"\""},
        {[](Context& c, char* m) { return yBeginPictureBody(c, m); }, "0/4"},
        {[](Context& c, char* m) { return yCharacterExpansionFactor(-1.5, c, m); }, "5/12 -1.5"},
        // 16-bit values above 32767 read back negative.
        {[](Context& c, char* m) { return yLineBundleIndex(40000, c, m); }, "5/1 -25536"},
        {[](Context& c, char* m) { return yNoopId(3, c, m); }, "0/0"},
        {[](Context& c, char* m) { return yEndPicture(c, m); }, "0/5"},
        {[](Context& c, char* m) { return yEndMetafile(c, m); }, "0/2"},
    };
}

// Writes the every_element script to path; on failure it returns false and fills message. A
// failing step's message is its expected text followed by whatever the writer put in the buffer.
bool write_every_element(const std::string& path, std::string& message)
{
    // One Context carries the stream, precisions and modes across all steps.
    Context c;
    // Zero-filled so that a buffer nobody wrote to copies into message as an empty string.
    char text[kMessageSize] = {};
    bool ok = yCgmInit(path.c_str(), c, text);
    // If yCgmInit failed, ok is already false on the first pass and no step runs.
    for (const Step& step : every_element()) {
        if (!ok) break;
        ok = step.call(c, text);
        // The next pass breaks, so message describes only the first failing step.
        if (!ok) message = step.expected + ": " + text;
    }
    // The file is closed whenever a stream is open, even after a failed step. A failing close
    // counts only when everything before it succeeded, so it never replaces a step's message.
    if (c.stream && !yCgmEnd(c, text) && ok) ok = false;
    // Failures without a step message, from yCgmInit or yCgmEnd, report the buffer's text instead.
    if (!ok && message.empty()) message = text;
    return ok;
}

}  // namespace cgmtest
