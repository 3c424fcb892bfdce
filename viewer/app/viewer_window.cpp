/*
 * Builds the main window in a fixed order and acts as the observer of the view it creates. The
 * view reports through start, percentComplete and finished, which drive the stop button, the
 * progress bar and the message label. Stop and Exit only set flags. percentComplete reads those
 * flags at the view's next report and returns 0, so the draw is abandoned. Print only creates the
 * trigger file that the caller waits for.
 */
#include "viewer/app/viewer_window.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

#include "foundation/ylocale.h"
#include "viewer/app/factory.h"
#include "viewer/app/icons.h"
#include "viewer/base/yviewer.h"

namespace viewer {

namespace {

QString text(const char* key) { return foundation::YLocale::Get(key); }

}  // namespace

Viewer::Viewer(const char* file, const char* triggerFile)
{
    if (triggerFile) triggerFile_ = triggerFile;
    resize(640, 480);
    buildMenus();
    setWindowIcon(windowImage());
    buildToolBar();
    buildStatusBar();
    // The view is made last, with *this as its observer, so the stop button, progress bar and
    // label that the observer methods touch already exist.
    buildView(file);
    setWindowTitle(QFile::decodeName(file));
}

// The view goes first: it reports its end to this window.
Viewer::~Viewer() { view_.reset(); }

void Viewer::buildMenus()
{
    QMenu* fileMenu = menuBar()->addMenu(text("YDN_File"));
    fileMenu->addAction(text("YDN_Print"), this, &Viewer::print);
    fileMenu->addSeparator();
    fileMenu->addAction(text("YDN_Exit"), this, &Viewer::quit);

    viewMenu_ = menuBar()->addMenu(text("YDN_View"));
    // Starts checked because the status bar starts visible; toggleStatusBar keeps the tick in step
    // with the bar.
    statusBarItem_ = viewMenu_->addAction(text("YDN_StatusBar"), this, &Viewer::toggleStatusBar);
    statusBarItem_->setCheckable(true);
    statusBarItem_->setChecked(true);

    QMenu* helpMenu = menuBar()->addMenu(text("YDN_Help"));
    helpMenu->addAction(text("YDN_AboutViewer"), this, &Viewer::about);
}

void Viewer::buildToolBar()
{
    QToolBar* tools = addToolBar(QString());
    tools->setObjectName("fileTools");
    stopButton_ = new QToolButton(tools);
    stopButton_->setObjectName("stopIcon");
    QIcon icon(stopImage());
    icon.addPixmap(stopGreyImage(), QIcon::Disabled);
    stopButton_->setIcon(icon);
    stopButton_->setText("stop");
    connect(stopButton_, &QToolButton::clicked, this, &Viewer::stop);
    tools->addWidget(stopButton_);
}

void Viewer::buildStatusBar()
{
    message_ = new QLabel(statusBar());
    message_->setObjectName("mMessage");
    message_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // As tall as a line of text, also while it is empty.
    message_->setText("Message");
    message_->setMinimumHeight(message_->sizeHint().height());
    message_->setText(QString());
    statusBar()->addWidget(message_, 8);

    progress_ = new QProgressBar(statusBar());
    progress_->setObjectName("mProgress");
    // The 0 to 100 range matches the percent values that percentComplete passes on unchanged.
    progress_->setRange(0, 100);
    progress_->setValue(0);
    statusBar()->addWidget(progress_, 4);
}

void Viewer::buildView(const char* file)
{
    auto* frame = new QFrame(this);
    frame->setObjectName("decorativeFrame");
    frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(frame);
    const int border = frame->lineWidth();
    layout->setContentsMargins(border, border, border, border);
    // A null view means the file was not identified or no factory row took its type. internalError
    // never returns, so the lines below can use view_.
    view_.reset(getYViewer(frame, "yviewer", file, *this));
    if (!view_) {
        const std::string path = file;
        internalError("Internal Error: (file: viewer, line: 166)\nUnable to create a YViewer for file: [" + path + "]");
    }
    view_->setBackgroundRole(QPalette::Dark);
    view_->setAutoFillBackground(true);
    layout->addWidget(view_.get());
    setCentralWidget(frame);
}

void Viewer::message(const char* text) { std::fprintf(stderr, "%s\n", text); }

void Viewer::fatal(const char* text, YViewer*) { std::fprintf(stderr, "%s\n", text); }

void Viewer::start()
{
    // A Stop pressed during an earlier draw must not abort this one, so the flag is cleared here.
    stopFlag_ = 0;
    stopButton_->setEnabled(true);
    progress_->reset();
}

int Viewer::percentComplete(int percent)
{
    // Once quit() has run, every report returns 0 without touching the widgets, and the draw is
    // dropped as the event loop ends.
    if (quitting_) return 0;
    // Stop pressed at 40% gives this at the next report: the abort message is shown, the progress
    // resets, Stop is disabled and 0 is returned. The flag stays set until the next start().
    if (stopFlag_) {
        displayMessage(text("YDN_DrawAbort"));
        doneDrawing();
        return 0;
    }
    progress_->setValue(percent);
    return 1;
}

void Viewer::finished()
{
    displayMessage(text("YDN_DrawComplete"));
    doneDrawing();
}

void Viewer::doneDrawing()
{
    progress_->reset();
    stopButton_->setEnabled(false);
}

void Viewer::displayMessage(const QString& text) { message_->setText(text); }

void Viewer::print()
{
    if (!triggerFile_) return;
    // A file already there is a request not yet taken: nothing to add. A link planted at the
    // name is never followed.
    const int fd = open(triggerFile_->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The descriptor is closed at once because the file's existence is the whole request. If it
    // already exists or cannot be created, nothing happens.
    if (fd >= 0) ::close(fd);
}

void Viewer::quit()
{
    // Set before QApplication::quit, so a progress report still arriving abandons its draw.
    quitting_ = true;
    QApplication::quit();
}

// Only sets the flag; the view sees it at its next percentComplete call.
void Viewer::stop() { stopFlag_ = 1; }

void Viewer::about()
{
    QMessageBox::about(this, text("YDN_AboutViewer"),
                       QStringLiteral("yviewer Version " YDN_VERSION));
}

void Viewer::toggleStatusBar()
{
    QStatusBar* bar = statusBar();
    // isHidden() is read before the change, so visibility flips. The menu tick then reads the new
    // state.
    bar->setVisible(bar->isHidden());
    statusBarItem_->setChecked(!bar->isHidden());
}

}  // namespace viewer
