#pragma once
// What the viewer's tests share: a started program (QApplication and YInit over a fixture
// program directory, with HOME, YDNPRG and YDNWRK in fresh temporary directories), an
// observer that records what views report, and descriptor 2 kept across raster views,
// which send it to /dev/null.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "program_dir.h"
#include "started_program.h"
#include "viewer/base/observer.h"

namespace viewer_test {

// The fixtures of the raster library's tests, from this folder.
inline std::string rasterData(const std::string& name) { return "../../raster/tests/data/" + name; }
inline std::string data(const std::string& name) { return "data/" + name; }

class SavedStandardError {
public:
    SavedStandardError() : fd_(dup(STDERR_FILENO)) {}
    ~SavedStandardError()
    {
        dup2(fd_, STDERR_FILENO);
        close(fd_);
    }
    SavedStandardError(const SavedStandardError&) = delete;
    SavedStandardError& operator=(const SavedStandardError&) = delete;

private:
    int fd_;
};

class Recorder : public viewer::Observer {
public:
    void message(const char* text) override { messages.emplace_back(text); }
    void fatal(const char* text, viewer::YViewer*) override { fatals.emplace_back(text); }
    void start() override { ++starts; }
    int percentComplete(int percent) override
    {
        reports.push_back(percent);
        return answer;
    }
    void finished() override { ++finishes; }

    // The read has ended one way or another.
    bool ended() const
    {
        return finishes > 0 || !fatals.empty() || (!messages.empty() && messages.back() == "Drawing Stopped");
    }

    std::vector<std::string> messages;
    std::vector<std::string> fatals;
    std::vector<int> reports;
    int starts = 0;
    int finishes = 0;
    int answer = 1;  // what percentComplete answers
};

// A QApplication for cases that need no program directory.
class BareApplication {
    int argc_ = 1;
    char arg0_[8] = "viewer";
    char* argv_[2] = {arg0_, nullptr};
    QApplication app_{argc_, argv_};
};

// A test case with its own program started (one per process).
class ViewerTest : public testing::Test {
protected:
    ydesk_test::ProgramDir dir_;
    ydesk_test::StartedProgram program_{dir_};
    SavedStandardError stderr_;
};

// Every pixel as 32-bit RGB, whatever form the image has.
inline QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// Equal sizes and equal colours at every pixel; the first difference otherwise.
inline testing::AssertionResult samePixels(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << ", expected "
                                           << expected.width() << "x" << expected.height();
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex
                                                   << actual.pixel(x, y) << ", expected " << expected.pixel(x, y);
    return testing::AssertionSuccess();
}

}  // namespace viewer_test
