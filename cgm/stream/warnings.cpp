/*
 * Prints the decoders' warnings in one of two voices. Under file identification, short lines
 * naming the reporting routine go to standard error and the function returns early. Otherwise one
 * interpreter-style message goes to standard output. The numbers a and b fill in only the messages
 * that show them; the other warnings ignore them.
 */
#include "cgm/stream/warnings.h"

#include <cstdio>

namespace cgm {

void Warn(Voice voice, Warning warning, int a, int b)
{
    if (voice == Voice::Identification) {
        switch (warning) {
        case Warning::IntegerPrecision: std::fprintf(stderr, "*** ygtint: invalid precision: %d\n", a); break;
        case Warning::RealIndex: std::fprintf(stderr, "*** ygtr: invalid precision index: %d\n", a); break;
        // The float warnings print two lines in this voice, the conversion routine's and then the
        // extraction routine's, but only one line in the interpreter voice.
        case Warning::Float32:
            std::fprintf(stderr, "*** tor4: IEEE 32-bit float undefined\n");
            std::fprintf(stderr, "*** ygtr: error in extracting 32-bit floats\n");
            break;
        case Warning::Float64:
            std::fprintf(stderr, "*** tor8: IEEE 64-bit float undefined\n");
            std::fprintf(stderr, "*** ygtr: error in extracting 64-bit floats\n");
            break;
        case Warning::ValuesCut: std::fprintf(stderr, "*** parameters end after %d of %d values\n", a, b); break;
        case Warning::StringCut: std::fprintf(stderr, "*** ygtstr: string ends after %d of %d characters\n", a, b); break;
        case Warning::StringCapacity: std::fprintf(stderr, "*** ygtstr: string of %d characters cut to %d\n", a, b); break;
        }
        return;
    }
    // The precision and float messages end in a blank line. The length and string messages end
    // after a single newline.
    switch (warning) {
    // Each doubled percent sign prints one literal percent sign ahead of the tag.
    case Warning::IntegerPrecision: std::printf("%%YQB-W-YGTINT, Invalid Integer Precision: %d\n\n", a); break;
    case Warning::RealIndex: std::printf("%%YQB-W-YGTR, Invalid Real Precision Index: %d\n\n", a); break;
    case Warning::Float32: std::printf("%%YQB-W-YGTR, Error Extracting 32-Bit Float Value\n\n"); break;
    case Warning::Float64: std::printf("%%YQB-W-YGTR, Error Extracting 64-Bit Floats\n\n"); break;
    case Warning::ValuesCut: std::printf("%%YQB-W-LENGTH, Parameters end after %d of %d values.\n", a, b); break;
    case Warning::StringCut: std::printf("%%YQB-W-LENGTH, String ends after %d of %d characters.\n", a, b); break;
    case Warning::StringCapacity: std::printf("%%YQB-W-STRING, String of %d characters cut to %d.\n", a, b); break;
    }
}

}  // namespace cgm
