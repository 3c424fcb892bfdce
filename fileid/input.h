#pragma once
// A file opened for binary reading, with every read bounded by the file's size.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>

namespace fileid {

class Input {
public:
    explicit Input(const char* path);

    bool is_open() const { return file_ != nullptr; }
    std::FILE* stream() const { return file_.get(); }
    std::uint64_t size() const { return size_; }
    std::uint64_t position() const;
    std::uint64_t remaining() const;

    // Each is false when the file holds too few bytes or cannot be read.
    bool read(std::span<unsigned char> out);
    bool read_at(std::uint64_t offset, std::span<unsigned char> out);
    bool seek(std::uint64_t offset);
    bool skip(std::uint64_t count);

private:
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Close> file_;
    std::uint64_t size_ = 0;
};

// Reads the first out.size() bytes of the file; false when it cannot be opened or is shorter.
bool read_start(const char* path, std::span<unsigned char> out);

}  // namespace fileid
