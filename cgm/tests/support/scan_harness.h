#pragma once
// What the interpreter's tests share: files written for one test, and a scan with its storage,
// device and callbacks, standard output captured.
#include <memory>
#include <string>
#include <vector>

#include "cgm/display/gpe.h"
#include "cgm/display/hash.h"
#include "cgm/stream/messages.h"
#include "cgm/stream/scan.h"
#include "cgm_builder.h"
#include "recorder.h"

namespace cgm_test {

// A fresh private directory for the files a test writes; removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string write(const std::string& name, const Bytes& bytes) const;
    const std::string& path() const { return dir_; }

private:
    std::string dir_;
};

// One scan: the caller's storage, a 1000 x 1000 device and an empty callback table to fill.
struct ScanRun {
    ScanRun() = default;
    ScanRun(const ScanRun&) = delete;
    ScanRun& operator=(const ScanRun&) = delete;
    ~ScanRun() { end(); }

    std::unique_ptr<cgm::DATA> data = std::make_unique<cgm::DATA>();
    cgm::CGM state{};
    cgm::HashTables hash;
    cgm::GPE* gpes = nullptr;
    int gpeCount = 0;
    cgm::VIEWPORT viewport{{0, 0, 1000, 1000}, 1000, 1000, 1, -1, 1, 0};
    cgm::render_struct render{};
    float extent[4] = {};
    float* window = nullptr;
    int* selection = nullptr;   // pictures to draw (null: all)
    int selectionCount = 0;
    cgm::FONT_DATA* fonts = nullptr;
    int countFirst = 0;
    void* client = nullptr;
    char message[cgm::kMessageSize] = {};
    std::string out;  // standard output of the scan
    int result = -1;

    // Scans the file and keeps the display list, the tables and the open file; returns the result.
    int scan(const std::string& path);
    // Redraws the window from the display list kept by scan(); returns the result.
    int redraw(const float redrawWindow[4], int keepMapping = 0);
    // Ends the metafile's life (FreeAllMemory), once.
    void end();
    // Scans the file, then ends the metafile's life; returns the result.
    int run(const std::string& path);
};

// A file scanned with the recording table, less the dropped slots (the recorder is the scan's
// client); the scan stays open for redraws.
struct RecordedScan {
    explicit RecordedScan(const Bytes& file, const std::vector<int>& drop = {});
    TempDir dir;
    Recorder recorder;
    ScanRun scan;
    int result;
};

// A metafile of one picture of the VDC extent (16-bit integer VDC) holding body.
Bytes OnePicture(const Bytes& body, const std::vector<long long>& extent = {0, 0, 100, 50});

}  // namespace cgm_test
