#pragma once
// One metafile for a view: everything the interpreter needs for the file, the first scan that
// reads it and builds the display list, the redraws at any size and VDC window, and the
// conversions between pixels and VDC.
#include <memory>
#include <string>

namespace viewer {

struct CgmWrapperInternal;

class CgmWrapper {
public:
    // A wrapper, or null with the font catalogue's message when there are no stroke fonts.
    static CgmWrapper* create(const char* path, int cgmPlus, char* message);
    CgmWrapper(const char* path, int cgmPlus, char* message);
    ~CgmWrapper();
    CgmWrapper(const CgmWrapper&) = delete;
    CgmWrapper& operator=(const CgmWrapper&) = delete;

    // Reads the file and draws its first picture onto width x height pixels; false with the
    // interpreter's message on failure or when the status callback stopped it.
    bool scan(int width, int height, char* message, void* client);
    // Draws the display list again at the size, showing the VDC window (4 floats; null: the
    // whole picture).
    bool rescan(int width, int height, char* message, void* client, const float* window);

    const float* getVdc() const;
    // Two pixel corners to the VDC of (smaller x, larger y) and (larger x, smaller y).
    void toVdc(int xa, int ya, int xb, int yb, float out[4]) const;
    // Two VDC points to pixels.
    void fromVdc(int& xa, int& ya, int& xb, int& yb, const float in[4]) const;
    float getCurrentScale() const;
    void saveState();
    void restoreState();
    double getMetricScale() const;
    bool isMetricFile() const;

private:
    void setDevice(int width, int height, char* message);

    std::string path_;
    std::unique_ptr<CgmWrapperInternal> internal_;
};

}  // namespace viewer
