#pragma once
// The view of one file in the viewer's window: its names and length, the observer it reports
// to and a zoom band, with printing, clipboard and save operations over what each kind of
// view implements.
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

class QPixmap;
class QPrinter;

namespace viewer {

class Observer;
class ZoomHandler;

class YViewer : public QWidget {
    Q_OBJECT

public:
    YViewer(QWidget* parent, const char* name, unsigned flags, const char* file, Observer& observer);
    ~YViewer() override;

    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    virtual double getWidth() = 0;
    virtual double getHeight() = 0;
    virtual const char* getType() = 0;
    virtual const char* getDetailedType() = 0;
    virtual const char* getUnits() = 0;
    // What the view shows, or null while it has nothing to show.
    virtual QPixmap* getPixmap() = 0;
    virtual void printInternal(QPrinter* printer) = 0;

    // The file's size in bytes when the view was made; 0 when it could not be opened.
    long getFileLength() const { return fileLength_; }
    const char* getFileName() const { return fileName_.c_str(); }
    const char* getFullyPathedFileName() const { return path_.c_str(); }
    Observer* getObserver() const { return observer_; }
    ZoomHandler* getHandler() const { return handler_.get(); }

    bool isZoomActive() const;
    // False while there is no picture.
    bool copyToClipBoard();
    bool save(const QString& fileName, const char* format);
    // Asks for a printer, and prints when the user accepts.
    void print();

signals:
    void zoomAllowed();
    void zoomNotAllowed();

private:
    std::string fileName_;
    std::string path_;
    long fileLength_ = 0;
    Observer* observer_;
    std::unique_ptr<ZoomHandler> handler_;
};

}  // namespace viewer
