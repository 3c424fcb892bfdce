// Measures the pictures of a metafile: the VDC extent of each and, when metric, its size.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "cgm/ident/ident.h"
#include "cgm/stream/bytes.h"
#include "cgm/stream/decode.h"
#include "cgm/stream/element.h"
#include "cgm/stream/header.h"

namespace cgm {

namespace {

using Record = std::array<double, 6>;  // x0, y0, x1, y1, width, height

// Cap on the DEFAULTS REPLACEMENT lists that are remembered; trying to add a 256th list fails the
// walk.
constexpr int kMaxLists = 255;
constexpr Voice kVoice = Voice::Identification;

// kGoOn keeps reading; kStop ends the walk with its records; kFailed ends it with message_ set.
enum Step { kGoOn, kStop, kFailed };

// One element's class and id packed for the table of elements acted on.
constexpr int Key(int elementClass, int id) { return elementClass << 8 | id; }
// The class goes in the high byte and the id in the low byte. For example, VDC EXTENT, class 2 id
// 6, becomes 0x206 = 518.
enum : int {
    kBeginPicture = Key(0, 3),
    kBeginPictureBody = Key(0, 4),
    kEndMetafile = Key(0, 2),
    kVdcType = Key(1, 3),
    kIntegerPrecision = Key(1, 4),
    kDefaultsReplacement = Key(1, 12),
    kScalingMode = Key(2, 1),
    kVdcExtent = Key(2, 6),
    kVdcIntegerPrecision = Key(3, 1),
    kVdcRealPrecision = Key(3, 2),
    kEscape = Key(6, 1),
};

// Elements whose parameters are read and decoded.
bool Decoded(int key)
{
    switch (key) {
    case kVdcType:
    case kIntegerPrecision:
    case kDefaultsReplacement:
    case kScalingMode:
    case kVdcExtent:
    case kVdcIntegerPrecision:
    case kVdcRealPrecision:
    case kEscape: return true;
    default: return false;
    }
}

// Walks the element stream once from the start of the file. It keeps the precisions and VDC type
// that later elements need for decoding, one Record per BEGIN PICTURE, and the file ranges of
// DEFAULTS REPLACEMENT lists, which are replayed at each new picture.
class Walk {
public:
    Walk(std::FILE* file, int swap, const char* path, int allPictures, char* message)
        : file_(file), swap_(swap), path_(path), allPictures_(allPictures), message_(message)
    {
    }

    // Reads elements until a stop: kStop or kFailed.
    Step Run()
    {
        Step step;
        while ((step = Next(false)) == kGoOn) {
        }
        return step;
    }

    const std::vector<Record>& records() const { return records_; }

private:
    // Elements that come before the first BEGIN PICTURE write into scratch_, which is never
    // returned.
    Record& Current() { return records_.empty() ? scratch_ : records_.back(); }

    Step ReadWord(unsigned* word)
    {
        std::uint8_t bytes[2];
        if (!ident::ReadVerify(bytes, 2, file_, swap_, message_)) return kFailed;
        *word = Word16(bytes);
        return kGoOn;
    }

    // One element; during a replay of a defaults-replacement list only the descriptor, picture
    // descriptor and control elements act.
    Step Next(bool replay)
    {
        unsigned word;
        if (ReadWord(&word) == kFailed) return kFailed;
        int elementClass, id, length;
        GetClassElementOctets(static_cast<int>(word), &elementClass, &id, &length);
        const int key = Key(elementClass, id);
        // In a replay only classes 1 to 3 act, and a nested DEFAULTS REPLACEMENT is skipped. Class
        // 0 elements such as BEGIN PICTURE are skipped too, so a replay cannot open another
        // picture.
        const bool acts = replay ? elementClass >= 1 && elementClass <= 3 && key != kDefaultsReplacement : true;
        if (!acts || !Decoded(key)) {
            // The interpreter's reader walks the partitions; the failure is told in this voice.
            if (SkipElement(swap_, file_, &length, message_)) return ident::ReadFailure(2, file_, message_), kFailed;
            // Outside a replay, a skipped element may be a delimiter, and the delimiter decides
            // whether to stop or to open a record.
            return replay ? kGoOn : Delimiter(key);
        }
        // A long-form length sits in the next word. A decoded element that is partitioned is
        // refused, since its parameters would not be contiguous.
        if (length == kLongForm) {
            if (ReadWord(&word) == kFailed) return kFailed;
            if (GetLongFormOctets(static_cast<int>(word), &length)) {
                std::snprintf(message_, kIdentTextSize, "Element not expected to be partitioned.\nClass: %d, Element %d, Offset\n",
                              elementClass, id);
                return kFailed;
            }
        }
        const off_t begin = ftello(file_);
        // Parameters are padded to an even number of bytes: a length of 5 takes up 6.
        const std::size_t padded = static_cast<std::size_t>(length + (length & 1));
        // The list is only remembered here, not read. Its contents act when the next BEGIN PICTURE
        // replays them.
        if (key == kDefaultsReplacement) return Remember(begin, length, padded);
        parameters_.resize(padded);
        if (padded && !ident::ReadVerify(parameters_.data(), static_cast<int>(padded), file_, swap_, message_))
            return kFailed;
        // Act gets the unpadded length, so the padding byte is never decoded.
        Act(key, static_cast<std::size_t>(length));
        return kGoOn;
    }

    Step Delimiter(int key)
    {
        switch (key) {
        case kEndMetafile: return kStop;
        // Without allPictures the walk stops at the first picture body, once that picture's
        // descriptor has been read. A banded file (an ESCAPE -100 seen earlier) goes on, so every
        // band gets a record.
        case kBeginPictureBody: return allPictures_ || banded_ ? kGoOn : kStop;
        case kBeginPicture: return BeginPicture();
        default: return kGoOn;
        }
    }

    Step BeginPicture()
    {
        try {
            // A new picture starts from the default extent of its VDC type: 0..1 for real,
            // 0..32767 for integer. Its width and height stay 0 until it is measured.
            records_.push_back(vdcType_ == 1 ? Record{0, 0, 1.0, 1.0, 0, 0} : Record{0, 0, 32767, 32767, 0, 0});
        } catch (const std::bad_alloc&) {
            std::snprintf(message_, kIdentTextSize, "%%YQB-F-MALLOC, error allocating size_values: %s", path_);
            return kFailed;
        }
        // Replaying the remembered lists applies their defaults to this new record, since
        // Current() is now this record. The file position is restored afterwards, so the walk goes
        // on after BEGIN PICTURE.
        if (lists_.empty()) return kGoOn;
        const off_t resume = ftello(file_);
        for (const auto& [begin, end] : lists_) {
            fseeko(file_, begin, SEEK_SET);
            // Each list is read up to its unpadded end.
            while (ftello(file_) < end)
                if (Next(true) == kFailed) return kFailed;
        }
        fseeko(file_, resume, SEEK_SET);
        return kGoOn;
    }

    Step Remember(off_t begin, int length, std::size_t padded)
    {
        if (lists_.size() == kMaxLists) {
            std::snprintf(message_, kIdentTextSize, "%%YDN-F-ERROR, More than %d mdr lists found in: [%s]", kMaxLists,
                          path_);
            return kFailed;
        }
        // Stores the unpadded end, then seeks past the padded one.
        lists_.emplace_back(begin, begin + length);
        fseeko(file_, begin + static_cast<off_t>(padded), SEEK_SET);
        return kGoOn;
    }

    void Act(int key, std::size_t length)
    {
        ParamCursor in{parameters_.data(), length};
        switch (key) {
        case kVdcType: {
            const int type = in.enumerated(kVoice);
            // Any other VDC type is ignored, and the previous type is kept.
            if (type == 0 || type == 1) vdcType_ = type;
            break;
        }
        case kIntegerPrecision: {
            const int bits = in.integer(integerPrecision_, 1, kVoice);
            // The new precision is read using the old one. An invalid value falls back to 16 bits;
            // for example, 12 is taken as 16, with a warning on standard error.
            integerPrecision_ = bits == 8 || bits == 16 || bits == 24 || bits == 32 ? bits : 16;
            if (integerPrecision_ != bits) std::fprintf(stderr, "IntegerPrecision: %d is not valid, using 16 bit precision\n", bits);
            break;
        }
        case kScalingMode: {
            // Mode 0 sets the size to 0; mode 1 stores the metric factor, clamped at 0. The
            // current record is measured again either way, so SCALING MODE may come before or
            // after VDC EXTENT.
            const int mode = in.enumerated(kVoice);
            // An IEEE real whatever REAL PRECISION says: 64 bits when the element holds 8 bytes for it.
            if (mode == 1) metric_ = std::max(0.0, static_cast<double>(in.real(in.left >= 8 ? 2 : 1, kVoice)));
            else if (mode == 0) metric_ = 0;
            Measure(Current());
            break;
        }
        case kVdcExtent: {
            float extent[4];
            // Real extents are decoded with the VDC real precision and integer extents with the
            // VDC integer precision, following whichever VDC TYPE was set last.
            if (vdcType_ == 1) {
                GetDoubles(in.at, in.left, 4, extent, vdcRealPrecision_, kVoice);
            } else {
                int values[4], count = 4;
                ygtint(in.at, in.left, &count, values, vdcIntegerPrecision_, 1, kVoice);
                for (int k = 0; k < 4; ++k) extent[k] = static_cast<float>(values[k]);
            }
            Record& record = Current();
            std::copy(extent, extent + 4, record.begin());
            // A picture whose descriptor and replayed defaults hold neither SCALING MODE nor VDC
            // EXTENT keeps a width and height of 0.
            Measure(record);
            break;
        }
        case kVdcIntegerPrecision: {
            const int bits = in.integer(integerPrecision_, 1, kVoice);
            vdcIntegerPrecision_ = bits == 16 || bits == 24 || bits == 32 ? bits : 16;
            if (vdcIntegerPrecision_ != bits)
                std::fprintf(stderr, "VdcIntegerPrecision: %d is not valid, Defaulting to 16 bit precision\n", bits);
            break;
        }
        case kVdcRealPrecision:
            // An invalid index falls back to 3, with a message on standard error.
            vdcRealPrecision_ = ident::GetRPI(in.at, in.left, integerPrecision_);
            if (vdcRealPrecision_ == 0) {
                std::fprintf(stderr, "VdcRealPrecision is not valid. Defaulting to 32 bit fixed point\n");
                vdcRealPrecision_ = 3;
            }
            break;
        case kEscape:
            // ESCAPE with identifier -100 marks the file banded for the rest of the walk and
            // records the Banded kind.
            if (in.integer(integerPrecision_, 1, kVoice) == -100) {
                banded_ = true;
                SetFileFlags(2);
            }
            break;
        default: break;
        }
    }

    void Measure(Record& record) const
    {
        // The metric factor is millimetres per VDC unit. For example, an extent of 0..1000 with
        // factor 0.1 gives 100 mm, and 100 / 25.4 is about 3.94 inches.
        record[4] = std::fabs(record[2] - record[0]) * metric_ / 25.4;
        record[5] = std::fabs(record[3] - record[1]) * metric_ / 25.4;
    }

    std::FILE* file_;
    int swap_;
    const char* path_;
    int allPictures_;
    char* message_;
    // Values in force before any descriptor element: integer VDC, 16-bit integers and real
    // precision index 3.
    int vdcType_ = 0, integerPrecision_ = 16, vdcIntegerPrecision_ = 16, vdcRealPrecision_ = 3;
    double metric_ = 0;
    bool banded_ = false;
    Record scratch_{0, 0, 32767, 32767, 0, 0};  // what comes before the first BEGIN PICTURE
    std::vector<Record> records_;
    // Each pair holds a list's first parameter byte and its unpadded end offset.
    std::vector<std::pair<off_t, off_t>> lists_;
    std::vector<std::uint8_t> parameters_;
};

// Every failure leaves the caller no block to free and a count of 0.
int Failure(int* count, double** records)
{
    *count = 0;
    *records = nullptr;
    return 2;
}

}  // namespace

int size_cgm(const char* path, double, int allPictures, int* count, double** records, char* units, char* message)
{
    // The units are written before anything can fail.
    std::snprintf(units, kIdentTextSize, "vdc");
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), std::fclose);
    if (!file) {
        std::snprintf(message, kIdentTextSize, "%%YDN-F-FOPEN, could not open file: %s", path);
        return Failure(count, records);
    }
    unsigned word;
    int zeroWords;
    if (FirstWord(file.get(), &word, &zeroWords) != 0) {
        ident::ReadFailure(2, file.get(), message);
        return Failure(count, records);
    }
    // The byte order comes from the first non-zero word. If that word does not read natively as
    // BEGIN METAFILE, the file is taken as swapped.
    const int swap = !IsBeginMetafile(word);
    // The walk starts again at offset 0, so the leading words pass through Next like any other
    // element.
    fseeko(file.get(), 0, SEEK_SET);
    Walk walk(file.get(), swap, path, allPictures, message);
    if (walk.Run() == kFailed) return Failure(count, records);
    const auto& found = walk.records();
    if (found.empty()) {
        std::snprintf(message, kIdentTextSize, "%%YDN-F-ERROR, No picture found in: [%s]", path);
        return Failure(count, records);
    }
    // The records are copied into one malloc block of six doubles each, because the caller
    // releases it with free().
    auto* block = static_cast<double*>(std::malloc(found.size() * sizeof(Record)));
    if (!block) {
        std::snprintf(message, kIdentTextSize, "%%YQB-F-MALLOC, error allocating size_values: %s", path);
        return Failure(count, records);
    }
    std::memcpy(block, found.data(), found.size() * sizeof(Record));
    *count = static_cast<int>(found.size());
    *records = block;
    // The status depends on the first picture alone: it counts as metric only if both its width
    // and its height are above 0.
    const bool metric = found[0][4] > 0 && found[0][5] > 0;
    SetFileFlags(metric ? 1 : 0);
    return metric ? 0 : 1;
}

}  // namespace cgm
