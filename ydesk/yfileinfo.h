#pragma once
// The file information panel: the file's name (typed or browsed), its type, and its length
// and width in the chosen units.
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ydesk {

class SizeField;

class YFileInfo : public QWidget {
  Q_OBJECT
public:
  // The group box and its controls are made with parent (the main window) as their parent.
  YFileInfo(QWidget* parent, const char* name);

  QPushButton* getBrowseButton() const { return browse_; }
  QLineEdit* getFileName() const { return fileName_; }
  QLabel* getFileType() const { return fileType_; }
  SizeField* getHeight() const { return length_; }
  SizeField* getLength() const { return length_; }
  SizeField* getWidth() const { return width_; }
  QComboBox* getUnits() const { return units_; }
  // Browse, the file name, the sizes and the units enabled while not printing.
  void setPrinting(bool printing);

public slots:
  // The file dialog, in the directory of the file chosen last.
  void openBrowse();
  void fixWidth(const char* text);
  void fixLength(const char* text);
  void fixFileName();
  void fixUnits(int index);

private:
  QPushButton* browse_;
  QLineEdit* fileName_;
  QLabel* fileType_;
  SizeField* length_;
  SizeField* width_;
  QComboBox* units_;
  QString lastDir_ = ".";
};

}  // namespace ydesk
