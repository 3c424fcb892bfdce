#pragma once
// Start-up of a Qt program: the system object learns the command line, and the registry's
// font, language, codec and translation catalogue become the application's.
#include <memory>

#include "foundation/ybase.h"

class QApplication;

namespace foundation {

class YLocale;

class YInit : public YBase {
public:
  // Run right after the QApplication is made; the object lives for the whole of main.
  YInit(QApplication* app, int argc, char** argv);
  // Removes the translator from the application and deletes it.
  ~YInit() override;
  YInit(const YInit&) = delete;
  YInit& operator=(const YInit&) = delete;

  const char* Name() const override { return "YInit"; }
  void Print(std::ostream& os) const override;

private:
  std::unique_ptr<YLocale> translator_;
};

}  // namespace foundation
