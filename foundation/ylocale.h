#pragma once
// Translation lookup of the Qt programs, and the one text codec through which their 8-bit
// texts (registry names and values, untranslated keys) become Qt strings and back.
#include <QString>
#include <QTranslator>
#include <string>

class QApplication;
class QTextCodec;

namespace foundation {

class YLocale : public QTranslator {
public:
  // The translator of the catalogue. Qt 6 looks texts up through the static
  // QCoreApplication::translate, so the application needs no keeping here.
  YLocale(QApplication* app, QObject* parent, const char* name);
  ~YLocale() override {}

  // The text of key in the context "YLocale"; a key without a translation comes back as
  // its own text (decoded like any other 8-bit text). Empty for a null key.
  static QString Get(const char* key);

  // Chooses the codec of the programs' 8-bit texts by name; a null, empty or unknown name
  // leaves UTF-8.
  static void SetCodec(const char* name);
  // The codec chosen; null while it is UTF-8.
  static QTextCodec* Codec();
  static QString Decode(const char* text);  // a null text gives an empty string
  static std::string Encode(const QString& text);
};

}  // namespace foundation
