#pragma once
// ydesk's main window in a test: started as ydesk starts it (from a fixture program
// directory), shown and active, its controls found by object name under "Yovaro" and driven
// through mouse and key events, as a user drives them. Header-only, so that the support
// library itself links no Qt.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <ostream>
#include <optional>
#include <string>

#include "foundation/ylocale.h"
#include "program_dir.h"
#include "started_program.h"
#include "ydesk/mainwidget.h"
#include "ydesk/stuff.h"

// Runs the event loop until the condition holds. The bound is generous because stages are real
// processes and a loaded test machine may take seconds to start each; a pass returns at once.
#define YDN_SOON(condition) QTest::qWaitFor([&] { return static_cast<bool>(condition); }, 60000)
#define EXPECT_SOON(condition) EXPECT_TRUE(YDN_SOON(condition)) << "never: " #condition
#define ASSERT_SOON(condition) ASSERT_TRUE(YDN_SOON(condition)) << "never: " #condition
// The same with the job timer's ticks run at once, rather than once a second.
#define TICK_UNTIL(desk, condition) ASSERT_SOON(((desk).Window()->timerFn(), (condition)))

// Qt's strings in the messages of failed checks.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace ydesk_test {

class Desk {
public:
  // The window of ydesk on the registry text, with the English catalogue unless told not.
  explicit Desk(const std::string& registry, bool catalogue = true) : dir_(registry) {
    if (catalogue) dir_.AddCatalogue();
  }
  ~Desk() {
    // A stage still running is ended, so that no child outlives the case.
    if (window_) ydesk::Stuff::getInstance()->CancelPrint();
  }
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  // Starts the program and opens the window; what the environment must hold for the
  // start-up is set before.
  ydesk::MainWidget& Open() {
    program_.emplace(dir_);
    window_ = std::make_unique<ydesk::MainWidget>(nullptr, "Yovaro");
    window_->setWindowTitle(foundation::YLocale::Get("YDN_Caption"));
    window_->show();
    Activate();
    return *window_;
  }
  // Makes the window the active one, as a window manager does again when a message box
  // closes: the offscreen platform leaves no window active then, and no field would lose
  // the focus.
  void Activate() const {
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  void Close() {
    ydesk::Stuff::getInstance()->CancelPrint();
    window_.reset();
  }

  const ProgramDir& Dir() const { return dir_; }
  ydesk::MainWidget* Window() const { return window_.get(); }

  template <class W = QWidget>
  W* Find(const char* name) const {
    W* widget = window_->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* Field(const char* name) const { return Find<QLineEdit>(name); }
  QString Text(const char* name) const { return Field(name)->text(); }
  bool Enabled(const char* name) const { return Find(name)->isEnabled(); }

  // Clicks into the field, replaces its text by typing, and leaves it with the focus.
  void Type(const char* name, const QString& text) const {
    QLineEdit* field = Field(name);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }
  void Return(const char* name) const { QTest::keyClick(Field(name), Qt::Key_Return); }
  void Enter(const char* name, const QString& text) const {
    Type(name, text);
    Return(name);
  }
  // Types the path into the file-name field and presses Return.
  void Choose(const std::string& path) const { Enter("FileName", QString::fromStdString(path)); }
  void Click(const char* button) const { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  // Clicks on the check box's square, which toggles it.
  void ClickBox(const char* box) const {
    QTest::mouseClick(Find<QCheckBox>(box), Qt::LeftButton, {}, QPoint(8, 10));
  }
  // Chooses the item of the combo box as a click on it would.
  void Pick(const char* box, int index) const {
    QComboBox* combo = Find<QComboBox>(box);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }

  // A menu of the menu bar by its object name, and one of its items by its key.
  QMenu* Menu(const char* name) const {
    for (QAction* entry : Find<QMenuBar>("MenuBar")->actions())
      if (entry->menu() && entry->menu()->objectName() == name) return entry->menu();
    ADD_FAILURE() << "no menu " << name;
    return nullptr;
  }
  QAction* Item(const char* menu, const char* key) const {
    for (QAction* item : Menu(menu)->actions())
      if (item->text() == foundation::YLocale::Get(key)) return item;
    ADD_FAILURE() << "no item " << key << " in " << menu;
    return nullptr;
  }

  QString Status() const { return Find<QLabel>("PrintStatusMessage")->text(); }
  QProgressBar* Progress() const { return Find<QProgressBar>("PrintProgressBar"); }

private:
  ProgramDir dir_;
  std::optional<StartedProgram> program_;
  std::unique_ptr<ydesk::MainWidget> window_;
};

}  // namespace ydesk_test
