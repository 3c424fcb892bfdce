// Escape elements (class 6): drawing mode, banded files, the transparent colour and the PIP
// trace settings.
#include "cgm/escapes/escape.h"

#include <algorithm>
#include <cstdio>

#include "cgm/escapes/sdr.h"
#include "cgm/state/cgm.h"
#include "cgm/state/handlers.h"
#include "cgm/stream/colours.h"
#include "cgm/stream/counters.h"
#include "cgm/stream/data.h"
#include "cgm/stream/decode.h"
#include "cgm/traces/gdp.h"

namespace cgm {

namespace {

// Only this element id is decoded. Any other id in the class is reported through UndefinedEscape.
constexpr int kEscape = 1;
constexpr int kDrawingMode = -20134;
constexpr int kBanded = -100;
constexpr int kTransparentColor = 22;
// The element id that the quick scan counts to find the number of pictures.
constexpr int kEndPicture = 5;

int Banded(CGM* cgm, std::FILE* metafile, char* message)
{
    // The scan runs at most once per metafile state. Later banded escapes return 0 at once.
    if (cgm->bandedChecked) return 0;
    cgm->bandedChecked = 1;
    std::printf("%%YQB-I-BANDED, This is apparently a banded cgm\n");
    std::printf("-scanning the file ...\n\n");
    int pictures = 0;
    if (int status = QuickScanCgm(metafile, cgm->byteSwap, 0, kEndPicture, &pictures, message)) return status;
    std::printf("%%YQB-I-SCAN, Finished scanning, %d pictures found\n\n", pictures);
    // One picture leaves the file unbanded and bandCount untouched. For example, 3 pictures set
    // banded and a band count of 3.
    cgm->banded = pictures > 1;
    if (cgm->banded) cgm->bandCount = pictures;
    return 0;
}

// Escape 22: a flag, then the colour (direct components or an index), resolved to RGB.
int TransparentColor(const std::uint8_t* record, std::size_t length, CGM* cgm, HashTables* hash, char* message)
{
    int values[3] = {}, count, type;
    float reals[3];
    // The first member gives the flag, decoded into one value. A record without it returns 0 and
    // changes nothing.
    std::size_t used = ygtsdr(record, length, values, reals, 1, &count, 1, &type, cgm);
    if (used == 0 || count < 1) return 0;
    cgm->transparentColorFlag = values[0];
    // The second member starts where the first ended and may hold up to 3 values, of which one
    // item is expected. If it is missing, the flag is kept but the colour is not changed.
    if (!ygtsdr(record + used, length - used, values, reals, 3, &count, 1, &type, cgm) || count < 1) return 0;
    if (type == kSdrDirectColor)
        return ToRGB255(values[0], values[1], values[2], &cgm->transparentColor, cgm, hash, message);
    // Any type other than direct colour is taken as an index into the colour table.
    LookupColor(values[0], &cgm->transparentColor, cgm->colorTable, cgm->highestColorIndex);
    return 0;
}

}  // namespace

int Escape(int id, int length, DATA* data, CGM* cgm, std::FILE* metafile, HashTables* hash, char* message)
{
    if (id != kEscape) {
        UndefinedEscape();
        return 0;
    }
    // A negative length is read as zero bytes.
    ParamCursor in{data->element, static_cast<std::size_t>(std::max(length, 0))};
    const int identifier = in.integer(cgm->integerPrecision, 1);
    if (identifier == kDrawingMode) {
        // Any non-zero enumerated value turns the drawing mode on.
        cgm->drawingMode = in.enumerated() != 0;
        return 0;
    }
    if (identifier == kBanded) return Banded(cgm, metafile, message);
    if (!IsPipEscape(identifier)) {
        UndefinedEscape();
        return 0;
    }
    // The data record: a string holding structured data members, kept in the text area.
    int characters = 0;
    // The string's character count is used as the byte length of the structured record.
    ygtstr(in.at, in.left, data->text, DATA::kTextSize, &characters);
    const auto* record = reinterpret_cast<const std::uint8_t*>(data->text);
    const auto size = static_cast<std::size_t>(characters);
    if (identifier == kTransparentColor) return TransparentColor(record, size, cgm, hash, message);
    PipEscape(identifier, record, size, cgm);
    return 0;
}

}  // namespace cgm
