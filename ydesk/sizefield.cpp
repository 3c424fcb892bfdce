#include "ydesk/sizefield.h"

namespace ydesk {

YValidator::YValidator(double bottom, double top, int decimals, QWidget* parent)
    : QDoubleValidator(bottom, top, decimals, parent) {
  QLocale c = QLocale::c();
  // A comma is no separator of thousands here: "10,5" is refused, not read as 105.
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  setLocale(c);
}

QValidator::State YValidator::validate(QString& text, int& pos) const {
  QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return Acceptable;
  int trimmedPos = qBound(0, pos - static_cast<int>(text.indexOf(trimmed)), trimmed.size());
  return QDoubleValidator::validate(trimmed, trimmedPos);
}

SizeField::SizeField(QWidget* parent, const char* name) : QLineEdit(parent) {
  setObjectName(name);
  setValidator(new YValidator(0.0, 1000000.0, 100, this));
  connect(this, &QLineEdit::returnPressed, this, &SizeField::process);
}

void SizeField::Show(const QString& text) {
  setText(text);
  Remember(text);
}

void SizeField::Remember(const QString& text) {
  last_ = text;
  lastBytes_ = text.toUtf8();
}

void SizeField::process() {
  const QString current = text();
  if (last_ == current) return;
  Remember(current);
  emit sizeChanged(lastBytes_.constData());
}

void SizeField::focusOutEvent(QFocusEvent* event) {
  process();
  // The line edit's own handling too: otherwise its caret would keep blinking.
  QLineEdit::focusOutEvent(event);
}

}  // namespace ydesk
