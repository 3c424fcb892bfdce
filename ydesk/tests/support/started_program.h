#pragma once
// A Qt program started as ydesk and yviewer start: the QApplication, then YInit, with
// argv[0] in a fixture program directory. Header-only, so that the support library itself
// links no Qt.
#include <QApplication>
#include <string>
#include <utility>

#include "foundation/yinit.h"
#include "program_dir.h"

namespace ydesk_test {

class StartedProgram {
public:
  explicit StartedProgram(const ProgramDir& dir) : argv0_(dir.Argv0()) {}
  // Started as argv0, whose directory is the program directory.
  explicit StartedProgram(std::string argv0) : argv0_(std::move(argv0)) {}

  QApplication& App() { return app_; }

private:
  std::string argv0_;
  int argc_ = 1;
  char* argv_[2] = {argv0_.data(), nullptr};
  QApplication app_{argc_, argv_};
  foundation::YInit init_{&app_, argc_, argv_};
};

}  // namespace ydesk_test
