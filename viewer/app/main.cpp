// yviewer [file [triggerFile]]: shows one graphic file; File -> Print creates triggerFile,
// which asks the ydesk that started the viewer to print the file.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/yinit.h"
#include "foundation/ylocale.h"
#include "viewer/app/process_log.h"
#include "viewer/app/viewer_window.h"

namespace {

// The file named on the command line, else the one chosen in the file dialog; empty when
// none was chosen.
std::string chooseFile(int argc, char** argv)
{
    if (argc > 1) return argv[1];
    const QString chosen = QFileDialog::getOpenFileName(nullptr, {}, ".", "*.*");
    return QFile::encodeName(chosen).toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    std::optional<std::string> inherited;
    if (const char* dir = std::getenv("YDNPRG")) inherited = dir;
    int status = 0;
    {
        foundation::YInit init(&application, argc, argv);
        // The program directory of the ydesk that started the viewer, else the current one.
        setenv("YDNPRG", inherited ? inherited->c_str() : "./", 1);
        viewer::ProcessLog log;
        const std::string file = chooseFile(argc, argv);
        if (file.empty()) {
            QMessageBox::information(nullptr, foundation::YLocale::Get("YDN_Error"),
                                     foundation::YLocale::Get("YDN_NoSuchFile"));
            status = -1;
        } else {
            // The stroke-font cache and the aux metafile land in the current directory.
            setenv("HOME", "./", 1);
            viewer::Viewer window(file.c_str(), argc > 2 ? argv[2] : nullptr);
            window.show();
            QObject::connect(&application, &QGuiApplication::lastWindowClosed, &window, &viewer::Viewer::quit);
            status = QApplication::exec();
        }
        log.finish();
    }
    return status;
}
