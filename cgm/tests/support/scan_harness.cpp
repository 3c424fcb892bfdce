#include "scan_harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace cgm_test {

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/cgm-test-XXXXXX";
    dir_ = mkdtemp(pattern.data()) ? pattern : "";
    EXPECT_FALSE(dir_.empty());
}

TempDir::~TempDir() { std::filesystem::remove_all(dir_); }

std::string TempDir::write(const std::string& name, const Bytes& bytes) const
{
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

int ScanRun::scan(const std::string& path)
{
    end();
    testing::internal::CaptureStdout();
    result = cgm::ScanCgm(path.c_str(), message, &gpes, &gpeCount, data.get(), &state, &hash, &viewport, nullptr,
                          window, extent, &render, nullptr, 0, nullptr, countFirst, client);
    out = testing::internal::GetCapturedStdout();
    return result;
}

void ScanRun::end()
{
    cgm::FreeAllMemory(&hash, &state, gpes, gpeCount);
    gpes = nullptr;
    gpeCount = 0;
}

int ScanRun::run(const std::string& path)
{
    const int status = scan(path);
    end();
    return status;
}

}  // namespace cgm_test
