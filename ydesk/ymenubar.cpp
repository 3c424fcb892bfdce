/*
 * Builds the File, Utils and Help menus and the menu bar showing them. Open, Print, Cancel and
 * Preview are forwarded through the job controller to the file panel and the buttons, so a menu
 * item and its button run the same slot. Exit ends the event loop; Contents starts the help
 * browser named in the registry; About shows a fixed text with the build's version. setPrinting
 * keeps the items in step with a running job.
 */
#include "ydesk/ymenubar.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "foundation/yhash.h"
#include "foundation/ylocale.h"
#include "foundation/yres.h"
#include "ydesk/stuff.h"
#include "ydesk/ybuttons.h"
#include "ydesk/yfileinfo.h"
#include "ydesk/yproc.h"

#ifndef YDN_VERSION
// A build that defines no version shows "unknown" in the about box.
#define YDN_VERSION "unknown"
#endif

namespace ydesk {

using foundation::YLocale;

namespace {

// The menu is made without a parent; the returned unique_ptr is its only owner.
std::unique_ptr<QMenu> MakeMenu(const char* name, const char* key) {
  auto menu = std::make_unique<QMenu>(YLocale::Get(key));
  menu->setObjectName(name);
  return menu;
}

}  // namespace

// Members are initialised in declaration order, and fileMenu_ comes before popupMenu_, so
// popupMenu_ takes the File menu already made; it points at that menu and does not own it.
YMenuBar::YMenuBar(QWidget* parent, const char* name)
    : QWidget(parent),
      fileMenu_(MakeMenu("FileMenu", "YDN_File")),
      helpMenu_(MakeMenu("HelpMenu", "YDN_Help")),
      utilMenu_(MakeMenu("UtilMenu", "YDN_Utils")),
      popupMenu_(fileMenu_.get()) {
  setObjectName(name);
  openItem_ = fileMenu_->addAction(YLocale::Get("YDN_Open"), this, &YMenuBar::open);
  fileMenu_->addSeparator();
  fileMenu_->addAction(YLocale::Get("YDN_Exit"), this, &YMenuBar::quit);

  printItem_ = utilMenu_->addAction(YLocale::Get("YDN_Print"), this, &YMenuBar::print);
  cancelItem_ = utilMenu_->addAction(YLocale::Get("YDN_Cancel"), this, &YMenuBar::cancel);
  utilMenu_->addSeparator();
  previewItem_ = utilMenu_->addAction(YLocale::Get("YDN_Preview"), this, &YMenuBar::preview);
  // Print, Cancel and Preview stay disabled until setPrinting first sets them.
  for (QAction* item : {printItem_, cancelItem_, previewItem_}) item->setEnabled(false);

  helpMenu_->addAction(YLocale::Get("YDN_Contents"), this, &YMenuBar::contents);
  helpMenu_->addSeparator();
  helpMenu_->addAction(YLocale::Get("YDN_About"), this, &YMenuBar::about);

  // The menu bar belongs to parent, while addMenu does not take the menus over, so they remain
  // owned by the unique_ptrs.
  menuBar_ = new QMenuBar(parent);
  menuBar_->setObjectName("MenuBar");
  for (QMenu* menu : {fileMenu_.get(), utilMenu_.get(), helpMenu_.get()}) menuBar_->addMenu(menu);
  // Inside a plain widget nothing places a menu bar: across the top, at its own height.
  menuBar_->setGeometry(0, 0, parent ? parent->width() : menuBar_->sizeHint().width(),
                        menuBar_->sizeHint().height());
}

YMenuBar::~YMenuBar() = default;

void YMenuBar::setPrinting(bool printing) {
  cancelItem_->setEnabled(printing);
  printItem_->setEnabled(!printing);
  previewItem_->setEnabled(!printing);
  openItem_->setEnabled(!printing);
}

// exit(0) leaves the event loop with status 0, the status main then returns.
void YMenuBar::quit() { QApplication::exit(0); }

// The same dialog as the Browse button, so it also opens in the last browsed directory.
void YMenuBar::open() { Stuff::getInstance()->getFileinfo()->openBrowse(); }

void YMenuBar::print() { Stuff::getInstance()->getButtons()->print(); }

void YMenuBar::cancel() { Stuff::getInstance()->getButtons()->cancel(); }

void YMenuBar::preview() { Stuff::getInstance()->getButtons()->preview(); }

void YMenuBar::contents() {
  // A new runner for each request, deleted when this method returns.
  std::unique_ptr<YProc> browser(MakeProc());
  // Read anew, as the site may have named its browser since ydesk started.
  foundation::YRes registry(nullptr);
  // A missing Contents section, Browser or Index shows the warning and starts nothing.
  foundation::YHash* section = registry.Find("Contents");
  const char* program = section ? section->Get("Browser") : nullptr;
  const char* index = section ? section->Get("Index") : nullptr;
  if (!program || !index) {
    QMessageBox::warning(nullptr, "Yovaro", YLocale::Get("YDN_NoBrowserFound"));
    return;
  }
  // Taken as they are: two words, never expanded or split.
  const char* argv[] = {program, index, nullptr};
  // The program serves as both path and first word; no exec line text is given.
  browser->Start(program, argv, nullptr);
}

void YMenuBar::about() {
  QMessageBox::about(nullptr, "Yovaro",
                     "ydesk, version " YDN_VERSION " of the Yovaro plotting suite.\n\n"
                     "It identifies a raster file (TIFF, JPEG or CALS), shows its size, and "
                     "prints it on a large-format plotter through the stages that the site's "
                     "registry configures for the printer.");
}

}  // namespace ydesk
