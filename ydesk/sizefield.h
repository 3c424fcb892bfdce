#pragma once
// The Length and Width fields: line edits that take numbers only and commit their text on
// Return or when they lose the focus, never twice for the same text. Return commits whatever
// the validator makes of the text, as leaving the field does: the panel judges it.
#include <QByteArray>
#include <QDoubleValidator>
#include <QLineEdit>
#include <optional>

namespace ydesk {

// A QDoubleValidator of the "C" locale (a point, whatever the user's language) that judges
// the text without its surrounding blanks, as the fields show right-aligned "%10.3f" texts;
// a blank text is acceptable. A comma typed is the decimal point. A leading minus stays as
// typed, never acceptable: dropping it would make a size of what the user did not type.
class YValidator : public QDoubleValidator {
  Q_OBJECT
public:
  YValidator(double bottom, double top, int decimals, QWidget* parent);
  State validate(QString& text, int& pos) const override;
};

class SizeField : public QLineEdit {
  Q_OBJECT
public:
  SizeField(QWidget* parent, const char* name);

  // The sizes the fields take, in the units they show; a size that follows another through
  // the aspect is held to the same range as a typed one.
  static constexpr double kBottom = 0.0;
  static constexpr double kTop = 1000000.0;
  static bool Holds(double size) { return size >= kBottom && size <= kTop; }

  // Shows a text of the program's own; it counts as committed (as the field holds it), so
  // that only a change the user makes to it is committed again.
  void Show(const QString& text);

signals:
  // The text committed (valid until the next commit).
  void sizeChanged(const char* text);

public slots:
  // Commits the text unless it is the one committed last.
  void process();

protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void Remember(const QString& text);

  std::optional<QString> last_;
  QByteArray lastBytes_;
};

}  // namespace ydesk
