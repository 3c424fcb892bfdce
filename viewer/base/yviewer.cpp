/*
 * Base widget for file views. It keeps the path, the last path component and the file's byte
 * length, and owns a ZoomHandler whose allow and refuse signals it relays to its own slots. It
 * tells its observer when it is destroyed. Clipboard copy and save both depend on getPixmap and
 * give false when it yields null; printing goes through printInternal after the dialog.
 */
#include "viewer/base/yviewer.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cstdio>

#include "viewer/base/observer.h"
#include "viewer/base/zoom_handler.h"

namespace viewer {

namespace {

long lengthOf(const char* file)
{
    std::FILE* f = std::fopen(file, "rb");
    // An unreadable file has length 0, and an ftell error of -1 is clamped to 0 below.
    if (!f) return 0;
    long length = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::max(std::ftell(f), 0L);
    std::fclose(f);
    return length;
}

}  // namespace

YViewer::YViewer(QWidget* parent, const char* name, unsigned flags, const char* file, Observer& observer)
    : QWidget(parent, Qt::WindowFlags::fromInt(int(flags))), path_(file), observer_(&observer)
{
    setObjectName(QString::fromLatin1(name));
    // The last component, byte for byte, whatever the encoding of the path.
    fileName_ = path_.substr(path_.rfind('/') + 1);
    setWindowTitle(QFile::decodeName(fileName_.c_str()));
    fileLength_ = lengthOf(file);
    handler_ = std::make_unique<ZoomHandler>(0, 0, 0, 0, this, 1);
    connect(handler_.get(), &ZoomHandler::zoomAllowed, this, &YViewer::zoomAllowed);
    connect(handler_.get(), &ZoomHandler::zoomNotAllowed, this, &YViewer::zoomNotAllowed);
}

// The observer must outlive the view; Viewer's destructor resets its view first for this reason.
YViewer::~YViewer() { observer_->destructing(this); }

bool YViewer::isZoomActive() const { return handler_->isActive(); }

bool YViewer::copyToClipBoard()
{
    const QPixmap* pixmap = getPixmap();
    if (!pixmap) return false;
    QApplication::clipboard()->setImage(pixmap->toImage());
    return true;
}

bool YViewer::save(const QString& fileName, const char* format)
{
    const QPixmap* pixmap = getPixmap();
    return pixmap && pixmap->save(fileName, format);
}

void YViewer::print()
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    // A cancelled dialog prints nothing.
    if (dialog.exec() == QDialog::Accepted) printInternal(&printer);
}

}  // namespace viewer
