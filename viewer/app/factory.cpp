/*
 * Maps a file's identified type to the function that builds its view. getYViewer asks fileid for
 * the type name and frees the record array it fills in. It then walks the entries table in order
 * and calls the first creator whose name matches, always with flags 0. CGM views also get
 * theMuncher as an event filter. internalError reports a message and ends the process.
 */
#include "viewer/app/factory.h"

#include <QMessageBox>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "fileid/fileid.h"
#include "viewer/app/mouse_muncher.h"
#include "viewer/cgm_view/cgm_viewer.h"
#include "viewer/raster_view/raster_viewer.h"

namespace viewer {

const ViewEntry entries[] = {
    {"CGM", createCgmViewer},
    {"tiff", createRasterViewer},
    {"CALS raster", createRasterViewer},
    {"jpeg", createRasterViewer},
};
const int entryCount = int(std::size(entries));

YViewer* getYViewer(QWidget* parent, const char* name, const char* file, Observer& observer)
{
    const char* type = nullptr;
    int count = 0, sizeStatus = 0;
    double* records = nullptr;
    char units[fileid::kTextSize] = {};
    char message[fileid::kTextSize] = {};
    // Only the type name is used, so the records array is released at once with std::free; an
    // unidentified file gives no view.
    if (!fileid::fileid(file, 0.0, 0, &type, &count, &sizeStatus, &records, units, message)) return nullptr;
    std::free(records);
    for (int i = 0; i < entryCount; ++i)
        if (type && std::strcmp(type, entries[i].typeName) == 0) return entries[i].create(parent, name, 0, file, observer);
    return nullptr;
}

YViewer* createCgmViewer(QWidget* parent, const char* name, unsigned flags, const char* file, Observer& observer)
{
    auto* view = new CgmViewer(parent, name, flags, file, observer, 0);
    // Installed after the zoom band's filter, so asked first: the band never sees the mouse.
    view->installEventFilter(&theMuncher);
    return view;
}

YViewer* createRasterViewer(QWidget* parent, const char* name, unsigned flags, const char* file, Observer& observer)
{
    return new RasterViewer(parent, name, flags, file, observer);
}

void internalError(const std::string& text)
{
    QMessageBox::critical(nullptr, "Internal Error", QString::fromLocal8Bit(text));
    // An exit status of -1 reaches the parent as 255 on POSIX.
    std::exit(-1);
}

}  // namespace viewer
