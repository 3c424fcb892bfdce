#pragma once
// Shared by the identification tests: fixture paths, files written for one test, byte
// builders in either byte order, and identification results copied out of the C interface.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fileid/fileid.h"

namespace fileid_test {

inline std::string data(const std::string& name) { return "data/" + name; }

// The bytes of a literal, NULs included.
template <std::size_t N>
std::string bin(const char (&bytes)[N])
{
    return std::string(bytes, N - 1);
}

// A fresh private directory for files a test writes; removed with its contents at the end.
class TempDir {
public:
    TempDir()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/fileid-test-XXXXXX";
        dir_ = mkdtemp(pattern.data()) ? pattern : "";
        EXPECT_FALSE(dir_.empty());
    }
    ~TempDir() { std::filesystem::remove_all(dir_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    std::string dir_;
};

// Bytes of a hand-built file, multi-byte fields in the chosen order.
class Bytes {
public:
    explicit Bytes(bool bigEndian = false) : big_(bigEndian) {}
    Bytes& text(const std::string& s) { bytes_ += s; return *this; }
    Bytes& zeros(std::size_t n) { bytes_.append(n, '\0'); return *this; }
    Bytes& u8(unsigned v) { bytes_ += char(v); return *this; }
    Bytes& u16(std::uint32_t v) { return field(v, 2); }
    Bytes& u32(std::uint32_t v) { return field(v, 4); }
    // Pads with zeros up to the offset.
    Bytes& at(std::size_t offset) { return zeros(offset - bytes_.size()); }
    std::size_t size() const { return bytes_.size(); }
    const std::string& str() const { return bytes_; }

private:
    Bytes& field(std::uint32_t v, int n)
    {
        for (int i = 0; i < n; ++i) bytes_ += char(v >> 8 * (big_ ? n - 1 - i : i));
        return *this;
    }
    bool big_;
    std::string bytes_;
};

// What fileid or a size reader wrote; the texts start as "untouched".
struct Result {
    int answer = -1;
    const char* type = nullptr;
    int count = -1;
    int status = -1;
    std::vector<double> values;
    std::string units, message;
};

inline Result copy_out(Result r, double* records, const char* units, const char* message)
{
    if (records && r.count > 0) r.values.assign(records, records + fileid::kRecordValues * r.count);
    std::free(records);
    r.units = units;
    r.message = message;
    return r;
}

inline Result identify(const std::string& path, double dpi = 0)
{
    Result r;
    double* records = nullptr;
    char units[fileid::kTextSize] = "untouched", message[fileid::kTextSize] = "untouched";
    r.answer = fileid::fileid(path.c_str(), dpi, 0, &r.type, &r.count, &r.status, &records, units, message);
    return copy_out(r, records, units, message);
}

inline Result size_with(fileid::SizeReader reader, const std::string& path, double dpi = 0)
{
    Result r;
    double* records = nullptr;
    char units[fileid::kTextSize] = "untouched", message[fileid::kTextSize] = "untouched";
    r.status = reader(path.c_str(), dpi, 0, &r.count, &records, units, message);
    return copy_out(r, records, units, message);
}

}  // namespace fileid_test
