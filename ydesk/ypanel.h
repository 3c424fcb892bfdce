#pragma once
// The pieces the panels of the main window are built of.
#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

namespace ydesk {

class YComboBox;

// A group box across the main window (x 10, width 480) titled with the text of key.
QGroupBox* MakeGroupBox(QWidget* window, const char* name, const char* key, int y, int height);
// A label at x, y, 100 x 30.
QLabel* MakeLabel(QWidget* box, const char* name, const QString& text, int x, int y);
// A disabled combo box, 20 pixels high.
YComboBox* MakeComboBox(QWidget* box, const char* name, int x, int y, int width);

}  // namespace ydesk
