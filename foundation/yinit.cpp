#include "foundation/yinit.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <clocale>
#include <cstdlib>
#include <string>

#include "foundation/yhash.h"
#include "foundation/ylocale.h"
#include "foundation/yres.h"
#include "foundation/ysys.h"

namespace foundation {

namespace {

// The registry's font and language settings: Fonts, then its section named by Lang.
struct FontSettings {
  const char* family = nullptr;
  const char* size = nullptr;
  const char* codec = nullptr;
  const char* locale = nullptr;
};

// Takes the section's values where it has them.
void Override(FontSettings& s, YHash* section) {
  if (!section) return;
  for (auto [key, field] : {std::pair{"Font", &s.family}, {"FontSize", &s.size}, {"Codec", &s.codec}}) {
    if (const char* value = section->Get(key)) *field = value;
  }
}

FontSettings ReadFontSettings(YRes* registry) {
  FontSettings s;
  if (!registry) return s;
  YHash* fonts = registry->Find("Fonts");  // created empty when missing
  if (!fonts) return s;
  Override(s, fonts);
  const char* lang = fonts->Get("Lang");
  if (lang && *lang) {
    // Taken whole: a language name may hold a '.'.
    YHash* language = registry->Find("Fonts", lang);
    Override(s, language);
    if (language) s.locale = language->Get("Locale");
  }
  return s;
}

}  // namespace

YInit::YInit(QApplication* app, int argc, char** argv) {
  // QApplication set LC_NUMERIC from the environment; numbers in files and registry
  // values are read and written with a point whatever the user's language.
  std::setlocale(LC_NUMERIC, "C");

  YSys* sys = YSys::getInstance();
  sys->setArgs(argc, argv);
  const FontSettings s = ReadFontSettings(sys->Resources());
  // Kept for the process: every child started from now on inherits it.
  if (s.locale) setenv("LANG", s.locale, 1);

  // The codec first, so that the family name is read in it too.
  if (s.codec) YLocale::SetCodec(s.codec);
  QApplication::setFont(QFont(YLocale::Decode(s.family), s.size ? std::atoi(s.size) : 10));

  translator_ = std::make_unique<YLocale>(app, nullptr, nullptr);
  // Without a program directory the path would name a catalogue beside the current one.
  if (const std::string dir = sys->SysDir(); !dir.empty()) {
    // The directory ends with its separator, so the path holds "//" before "..".
    (void)translator_->load(QFile::decodeName((dir + "/../locale/ydesk.qm").c_str()));
  }
  // Installed also when loading failed: every key then comes back as itself.
  QCoreApplication::installTranslator(translator_.get());
}

YInit::~YInit() { QCoreApplication::removeTranslator(translator_.get()); }

void YInit::Print(std::ostream& os) const { PrintClass(os); }

}  // namespace foundation
