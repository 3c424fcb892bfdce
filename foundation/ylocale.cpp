#include "foundation/ylocale.h"

#include <QCoreApplication>
#include <QTextCodec>

namespace foundation {

namespace {

// The codec of every 8-bit text; null for UTF-8. Qt's codecs live as long as the process.
QTextCodec* codec = nullptr;

}  // namespace

YLocale::YLocale(QApplication*, QObject* parent, const char* name) : QTranslator(parent) {
  if (name) setObjectName(QString::fromUtf8(name));
}

QString YLocale::Get(const char* key) {
  if (!key) return {};
  // Qt hands back the key read as UTF-8 when no catalogue holds it; the key is then
  // shown as the program's own text, in the program's codec.
  QString text = QCoreApplication::translate("YLocale", key);
  return text == QString::fromUtf8(key) ? Decode(key) : text;
}

void YLocale::SetCodec(const char* name) {
  codec = name && *name ? QTextCodec::codecForName(name) : nullptr;
}

QTextCodec* YLocale::Codec() { return codec; }

QString YLocale::Decode(const char* text) {
  if (!text) return {};
  return codec ? codec->toUnicode(text) : QString::fromUtf8(text);
}

std::string YLocale::Encode(const QString& text) {
  return (codec ? codec->fromUnicode(text) : text.toUtf8()).toStdString();
}

}  // namespace foundation
