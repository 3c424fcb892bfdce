/*
 * Writes test files into a private temporary directory and drives the interpreter's scan and
 * redraw over a ScanRun's storage, capturing standard output into out. A ScanRun keeps its display
 * list between scan() and redraw() until end() frees it. RecordedScan plugs a Recorder's table
 * into a ScanRun and scans one written file.
 */
#include "scan_harness.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "cgm/display/redraw.h"

namespace cgm_test {

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset and falls back to /tmp; mkdtemp replaces the X's in place,
    // so pattern becomes the directory's name.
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
    // Any earlier scan's list is freed first, so one ScanRun can scan more than once.
    end();
    testing::internal::CaptureStdout();
    result = cgm::ScanCgm(path.c_str(), message, &gpes, &gpeCount, data.get(), &state, &hash, &viewport, fonts,
                          window, extent, &render, selection, selectionCount, nullptr, countFirst, client);
    out = testing::internal::GetCapturedStdout();
    return result;
}

int ScanRun::redraw(const float redrawWindow[4], int keepMapping)
{
    testing::internal::CaptureStdout();
    result = cgm::ReScanCgm("", gpes, gpeCount, data.get(), &state, redrawWindow, &viewport, &render, selection,
                            selectionCount, message, nullptr, keepMapping, &hash, client);
    out = testing::internal::GetCapturedStdout();
    return result;
}

RecordedScan::RecordedScan(const Bytes& file, const std::vector<int>& drop)
{
    scan.render = recorder.table();
    for (int slot : drop)
        std::memset(reinterpret_cast<unsigned char*>(&scan.render) + slot * sizeof(cgm::StatusSlot), 0, sizeof(cgm::StatusSlot));
    scan.client = &recorder;
    result = scan.scan(dir.write("f.cgm", file));
}

Bytes OnePicture(const Bytes& body, const std::vector<long long>& extent)
{
    return CgmBuilder().beginMetafile().beginPicture().add(2, 6, Ints(extent, 16)).beginBody().raw(body)
        .endPicture().endMetafile().bytes();
}

void ScanRun::end()
{
    cgm::FreeAllMemory(&hash, &state, gpes, gpeCount);
    // Cleared so that a later end(), such as the destructor's, is not handed the freed list.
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
