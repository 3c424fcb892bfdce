#pragma once
// The stroke-font catalogue, loaded once for the whole process and freed at its exit.
namespace cgm {
struct FONT_DATA;
}

namespace viewer {

class YFontData {
public:
    // The instance holding the catalogue, or null with the catalogue's message (512 bytes);
    // after a failure the next call tries again.
    static YFontData* getInstance(char* message);
    cgm::FONT_DATA* get() const { return data_; }

    ~YFontData();
    YFontData(const YFontData&) = delete;
    YFontData& operator=(const YFontData&) = delete;

private:
    YFontData() = default;
    cgm::FONT_DATA* data_ = nullptr;
};

}  // namespace viewer
