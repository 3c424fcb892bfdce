#pragma once
// What the CGM drawing tests share: the stroke fonts of the build tree as $YDNPRG and a fresh
// $HOME, an application for Qt's painting, and metafiles drawn through CgmWrapper into two
// 32-bit images through one YPainter (the two must come out the same).
#include <memory>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <gtest/gtest.h>

#include "viewer/base/observer.h"
#include "viewer/cgm_draw/cgm_wrapper.h"
#include "viewer/cgm_draw/client_data.h"
#include "viewer/cgm_draw/pattern_manager.h"
#include "viewer/cgm_draw/ypainter.h"

namespace cgm_draw_test {

// Goes on, or stops at the first report when told to; counts the reports.
class TestObserver final : public viewer::Observer {
public:
    explicit TestObserver(int answer = 1) : answer_(answer) {}
    void message(const char*) override {}
    void fatal(const char*, viewer::YViewer*) override {}
    void start() override {}
    int percentComplete(int) override
    {
        ++reports;
        return answer_;
    }
    void finished() override {}
    int reports = 0;

private:
    int answer_;
};

// One draw's result: the image (both painters agreed when same is true), the wrapper's answer and
// message, and what went to standard output.
struct Drawing {
    QImage image;
    bool same = false;
    bool ok = false;
    std::string message;
    std::string out;
};

// The painters, pattern manager and client record of one draw onto two fresh images.
class DrawTarget {
public:
    DrawTarget(int width, int height, viewer::PatternManager* patterns, viewer::Observer* observer,
               QColor background = Qt::white)
        : first_(width, height, QImage::Format_RGB32), second_(width, height, QImage::Format_RGB32),
          p1_(&first_), p2_(&second_), background_(background),
          painter_(std::make_unique<viewer::YPainter>(&p1_, &p2_, width, height, &background_)),
          client_(painter_.get(), &points_, patterns, observer, width, height)
    {
    }
    viewer::ClientData* client() { return &client_; }
    viewer::YPainter* painter() { return painter_.get(); }
    // Ends the painters and gives the first image; same tells whether the second equals it.
    QImage finish(bool* same)
    {
        painter_.reset();
        *same = first_ == second_;
        return first_;
    }

private:
    QImage first_, second_;
    QPainter p1_, p2_;
    QColor background_;
    QPolygon points_;
    std::unique_ptr<viewer::YPainter> painter_;
    viewer::ClientData client_;
};

// A fresh $HOME, removed at the end, and the build tree's stroke fonts as $YDNPRG.
class FontEnvironment {
public:
    FontEnvironment();
    ~FontEnvironment();
    FontEnvironment(const FontEnvironment&) = delete;
    FontEnvironment& operator=(const FontEnvironment&) = delete;
    const std::string& dir() const { return dir_; }
    // Writes bytes to a file of the directory; its path.
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

private:
    std::string dir_;
};

class DrawTest : public ::testing::Test {
protected:

    // Writes bytes to a file of the test's directory; its path.
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        return environment_.write(name, bytes);
    }

    // Scans the file onto width x height pixels; with redraw, draws it again by rescan into
    // fresh images, which must equal the scan's.
    Drawing draw(const std::string& path, int width, int height, bool redraw = false,
                 viewer::Observer* observer = nullptr);

    FontEnvironment environment_;
    const std::string dir_ = environment_.dir();
    int argc_ = 1;
    char arg0_[8] = "test";
    char* argv_[2] = {arg0_, nullptr};
    QGuiApplication app_{argc_, argv_};
    viewer::PatternManager patterns_;
};

// Counts of pixels of one colour.
int CountColor(const QImage& image, QRgb color, const QRect& area);
// The smallest rectangle holding every pixel of the colour in the area.
QRect Extent(const QImage& image, QRgb color, const QRect& area);
inline QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }

}  // namespace cgm_draw_test
