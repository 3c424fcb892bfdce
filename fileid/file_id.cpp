/*
 * Wraps fileid for one path: the constructor identifies the file at its own resolution (dpi 0) and
 * takes ownership of the record block, which the destructor frees. Width, Height and SizeValues
 * all read the first size record.
 */
#include "file_id.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fileid {

FileId::FileId(const char* path) : path_(path ? path : "")
{
    identified_ = fileid(path_.c_str(), 0.0, allPictures_, &type_, &count_, &sizeStatus_, &records_, units_, message_);
    // A failed size read, no records, zero records or no type name all count as errors.
    errors_ = sizeStatus_ == kSizeFailed || !records_ || count_ == 0 || !type_;
}

FileId::~FileId() { std::free(records_); }

double FileId::Inches(int physical, int from, int to, double dpi) const
{
    if (!identified_ || !records_ || count_ == 0) return 0;
    // A recorded physical size at index 4 or 5 wins; otherwise the extent is divided by dpi, for
    // example x0 0, x1 600 at 300 dpi gives 2 inches.
    if (records_[physical] != 0) return records_[physical];
    return dpi > 0 ? std::fabs(records_[to] - records_[from]) / dpi : 0;
}

double FileId::Width(double dpi) const { return Inches(4, 0, 2, dpi); }
double FileId::Height(double dpi) const { return Inches(5, 1, 3, dpi); }

std::array<double, kRecordValues> FileId::SizeValues() const
{
    std::array<double, kRecordValues> values{};
    // Only the first record is copied.
    if (records_ && count_ > 0) std::copy(records_, records_ + kRecordValues, values.begin());
    return values;
}

}  // namespace fileid
