#pragma once
// A push button and a combo box that take the keyboard focus on a mouse press, before they
// act: the field being edited loses the focus first and commits its text, so that a click
// on Print prints the size just typed.
#include <QComboBox>
#include <QPushButton>

namespace ydesk {

class YPushButton : public QPushButton {
  Q_OBJECT
public:
  using QPushButton::QPushButton;

protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class YComboBox : public QComboBox {
  Q_OBJECT
public:
  using QComboBox::QComboBox;

protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace ydesk
