#pragma once
// The menu bar of the main window: File (Open, Exit), Utils (Print, Cancel, Preview) and
// Help (Contents, About), with the help browser and the about box.
#include <QWidget>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;

namespace ydesk {

class YMenuBar : public QWidget {
  Q_OBJECT
public:
  // The menu bar is made with parent (the main window) as its parent, across its top; the
  // menus have no parent and belong to this object.
  YMenuBar(QWidget* parent, const char* name);
  ~YMenuBar() override;

  // In the Utils menu Cancel enabled while printing, Print and Preview while not; File's
  // Open while not.
  void setPrinting(bool printing);

  QAction* getPrintItem() const { return printItem_; }
  QAction* getCancelItem() const { return cancelItem_; }
  QAction* getPreviewItem() const { return previewItem_; }
  QAction* getOpenItem() const { return openItem_; }
  QMenu* getFileMenu() const { return fileMenu_.get(); }
  QMenu* getUtilMenu() const { return utilMenu_.get(); }
  QMenu* getHelpMenu() const { return helpMenu_.get(); }
  QMenu* getPopupMenu() const { return popupMenu_; }

public slots:
  void quit();
  void open();
  void print();
  void cancel();
  void preview();
  // Starts the help browser of the registry's Contents section on its Index document.
  void contents();
  void about();

private:
  QAction* printItem_;
  QAction* cancelItem_;
  QAction* previewItem_;
  QAction* openItem_;
  std::unique_ptr<QMenu> fileMenu_;
  std::unique_ptr<QMenu> helpMenu_;
  std::unique_ptr<QMenu> utilMenu_;
  QMenuBar* menuBar_;
  QMenu* popupMenu_;
};

}  // namespace ydesk
