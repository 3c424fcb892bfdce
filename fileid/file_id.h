#pragma once
// The identification of one file, kept for the job controller.
#include <array>
#include <string>

#include "fileid.h"

namespace fileid {

class FileId {
public:
    explicit FileId(const char* path);
    ~FileId();
    FileId(const FileId&) = delete;
    FileId& operator=(const FileId&) = delete;

    // Width and height in inches: the first record's physical size, else its extent at dpi;
    // 0 when there is no record (or no positive dpi for an extent).
    double Width(double dpi) const;
    double Height(double dpi) const;
    // A copy of the first size record (zeros when there is none).
    std::array<double, kRecordValues> SizeValues() const;

    const double* Values() const { return records_; }
    const char* UnitsDescription() const { return units_; }
    const char* Message() const { return message_[0] ? message_ : nullptr; }
    bool HasErrors() const { return errors_; }
    int SizeStatus() const { return sizeStatus_; }
    const char* FileType() const { return type_; }

private:
    double Inches(int physical, int from, int to, double dpi) const;

    int allPictures_ = 0;
    std::string path_;
    const char* type_ = nullptr;
    int identified_ = 0;
    char message_[kTextSize] = {};
    int count_ = 0;
    int sizeStatus_ = 0;
    double* records_ = nullptr;
    char units_[kTextSize] = {};
    bool errors_ = false;
};

}  // namespace fileid
