/*
 * Holds the interpreter's state for one metafile in a private struct and drives the interpreter's
 * scan and rescan over it. create keeps the wrapper only when the stroke font catalogue was found.
 * scan then reads the file into the display list, and rescan redraws that list at a new device
 * size and VDC window; both go through the Qt render table filled at construction. The pixel and
 * VDC conversions and the current scale read the transform that the last scan or rescan left in
 * the CGM state.
 */
#include "viewer/cgm_draw/cgm_wrapper.h"

#include <algorithm>
#include <cmath>

#include "cgm/display/gpe.h"
#include "cgm/display/hash.h"
#include "cgm/display/redraw.h"
#include "cgm/editing/added.h"
#include "cgm/stream/scan.h"
#include "viewer/cgm_draw/callbacks.h"
#include "viewer/cgm_draw/device.h"
#include "viewer/cgm_draw/font_data.h"

namespace viewer {

struct CgmWrapperInternal {
    explicit CgmWrapperInternal(int cgmPlus)
    {
        QRenderFunctionsInit(&render, cgmPlus);
        cgm::AddedGpesInit(&added);
    }

    cgm::GPE* gpes = nullptr;
    int gpeCount = 0;
    std::unique_ptr<cgm::DATA> data = std::make_unique<cgm::DATA>();
    std::unique_ptr<cgm::CGM> state = std::make_unique<cgm::CGM>();
    cgm::HashTables hash;
    // Text is never drawn as a single line.
    cgm::VIEWPORT viewport{{0, 0, 0, 0}, 0, 0, 1, -1, 1, 0};
    cgm::FONT_DATA* fonts = nullptr;
    float extent[4] = {};
    cgm::render_struct render{};
    cgm::AddedGpeLists added{};
    // Set only when fonts were found, and the destructor frees the interpreter's memory only then.
    int fontFlag = 0;
    cgm::XFORM saved{};
};

namespace {

// Only the file's first picture is drawn (in a banded file, every band).
int kFirstPicture[1] = {0};

}  // namespace

CgmWrapper* CgmWrapper::create(const char* path, int cgmPlus, char* message)
{
    message[0] = '\0';
    auto* wrapper = new CgmWrapper(path, cgmPlus, message);
    // Without fonts the wrapper is deleted, and the caller gets null together with the message the
    // font catalogue wrote.
    if (wrapper->internal_->fonts) return wrapper;
    delete wrapper;
    return nullptr;
}

CgmWrapper::CgmWrapper(const char* path, int cgmPlus, char* message)
    : path_(path), internal_(std::make_unique<CgmWrapperInternal>(cgmPlus))
{
    message[0] = '\0';
    if (YFontData* fonts = YFontData::getInstance(message)) {
        internal_->fonts = fonts->get();
        internal_->fontFlag = 1;
    }
}

CgmWrapper::~CgmWrapper()
{
    CgmWrapperInternal& w = *internal_;
    if (w.fontFlag) cgm::FreeAllMemory(&w.hash, w.state.get(), w.gpes, w.gpeCount);
}

void CgmWrapper::setDevice(int width, int height, char* message)
{
    CgmWrapperInternal& w = *internal_;
    // Both the device rectangle's far corner and the viewport size take the pixel size, and the
    // message is cleared so the caller sees only what the following scan writes.
    w.viewport.device[2] = width;
    w.viewport.device[3] = height;
    w.viewport.width = width;
    w.viewport.height = height;
    message[0] = '\0';
}

bool CgmWrapper::scan(int width, int height, char* message, void* client)
{
    setDevice(width, height, message);
    CgmWrapperInternal& w = *internal_;
    // A zero result from the interpreter means success; any other result, including a stop asked
    // for through the status callback, gives false.
    return cgm::ScanCgm(path_.c_str(), message, &w.gpes, &w.gpeCount, w.data.get(), w.state.get(), &w.hash,
                        &w.viewport, w.fonts, nullptr, w.extent, &w.render, kFirstPicture, 1, &w.added, 0,
                        client) == 0;
}

bool CgmWrapper::rescan(int width, int height, char* message, void* client, const float* window)
{
    setDevice(width, height, message);
    CgmWrapperInternal& w = *internal_;
    // Reuses the display list built by scan; without a window, the whole picture extent that scan
    // recorded is shown.
    return cgm::ReScanCgm(path_.c_str(), w.gpes, w.gpeCount, w.data.get(), w.state.get(), window ? window : w.extent,
                          &w.viewport, &w.render, kFirstPicture, 1, message, &w.added, 0, &w.hash, client) == 0;
}

const float* CgmWrapper::getVdc() const { return internal_->extent; }

void CgmWrapper::toVdc(int xa, int ya, int xb, int yb, float out[4]) const
{
    // The corners are reordered first, so any two opposite corners of a band give the same VDC
    // rectangle.
    const float device[4] = {float(std::min(xa, xb)), float(std::max(ya, yb)), float(std::max(xa, xb)),
                             float(std::min(ya, yb))};
    cgm::xFormReverse(device, out, 2, &internal_->state->xform);
}

void CgmWrapper::fromVdc(int& xa, int& ya, int& xb, int& yb, const float in[4]) const
{
    float device[4];
    cgm::xForm(in, device, 2, &internal_->state->xform);
    xa = DeviceInt(device[0]);
    ya = DeviceInt(device[1]);
    xb = DeviceInt(device[2]);
    yb = DeviceInt(device[3]);
}

float CgmWrapper::getCurrentScale() const { return float(internal_->state->xform.xScale); }
// Only the transform is copied, not the rest of the CGM state.
void CgmWrapper::saveState() { internal_->saved = internal_->state->xform; }
void CgmWrapper::restoreState() { internal_->state->xform = internal_->saved; }
double CgmWrapper::getMetricScale() const { return internal_->state->scaleFactor; }
bool CgmWrapper::isMetricFile() const { return internal_->state->scalingMode == 1; }

}  // namespace viewer
