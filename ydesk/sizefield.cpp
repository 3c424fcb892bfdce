#include "ydesk/sizefield.h"

#include <QKeyEvent>

namespace ydesk {

YValidator::YValidator(double bottom, double top, int decimals, QWidget* parent)
    : QDoubleValidator(bottom, top, decimals, parent) {
  QLocale c = QLocale::c();
  // A comma is no separator of thousands here: "10,5" is refused, not read as 105.
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  setLocale(c);
}

QValidator::State YValidator::validate(QString& text, int& pos) const {
  // Replaced in the field's own text: "7,5" is 7.5 for a user whose decimal point is a comma.
  text.replace(',', '.');
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return Acceptable;
  const bool negative = trimmed.startsWith('-');
  QString number = negative ? trimmed.mid(1) : trimmed;
  const int start = static_cast<int>(text.indexOf(trimmed)) + (negative ? 1 : 0);
  int numberPos = qBound(0, pos - start, static_cast<int>(number.size()));
  const State state = QDoubleValidator::validate(number, numberPos);
  return negative && state != Invalid ? Intermediate : state;
}

SizeField::SizeField(QWidget* parent, const char* name) : QLineEdit(parent) {
  setObjectName(name);
  setValidator(new YValidator(kBottom, kTop, 100, this));
}

void SizeField::Show(const QString& text) {
  setText(text);
  Remember(this->text());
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

void SizeField::keyPressEvent(QKeyEvent* event) {
  // The line edit itself tells of Return only for a text its validator accepts: a text that
  // is no size would stay shown, to be committed when the field is left.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) process();
  QLineEdit::keyPressEvent(event);
}

void SizeField::focusOutEvent(QFocusEvent* event) {
  process();
  // The line edit's own handling too: otherwise its caret would keep blinking.
  QLineEdit::focusOutEvent(event);
}

}  // namespace ydesk
