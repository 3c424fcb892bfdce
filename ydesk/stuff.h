#pragma once
// The job controller of ydesk: the one object that the widgets call and that calls back into
// them. It chooses and sizes the file, and runs its print request.
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "foundation/ybase.h"

class QProgressBar;
class QTimer;

namespace fileid {
class FileId;
}

namespace ydesk {

class YButtons;
class YDstatus;
class YFileInfo;
class YMenuBar;
class YPrintOpt;
class YStage;

class Stuff : public foundation::YBase {
public:
  // The one controller, made on first use and kept until the process ends.
  static Stuff* getInstance();
  Stuff(const Stuff&) = delete;
  Stuff& operator=(const Stuff&) = delete;

  // The file types ydesk prints.
  static bool supportedFileType(const char* type);

  // The main window's panels and job timer. Until every one is given (and once any is taken
  // back with null) the operations that show something do nothing.
  void setTimer(QTimer* timer) { timer_ = timer; }
  void setPstatus(YDstatus* status) { status_ = status; }
  void setMenuBar(YMenuBar* menuBar) { menuBar_ = menuBar; }
  void setPrintOpt(YPrintOpt* printOpt) { printOpt_ = printOpt; }
  void setButtons(YButtons* buttons) { buttons_ = buttons; }
  void setFileInfo(YFileInfo* fileInfo) { fileInfo_ = fileInfo; }
  YFileInfo* getFileinfo() const { return fileInfo_; }
  YButtons* getButtons() const { return buttons_; }
  // The type identification gave the current file; null without one.
  const char* getFtype() const { return ftype_ ? ftype_->c_str() : nullptr; }

  // Chooses the file: refused (missing, unreadable, a directory or empty), not printable
  // (a type ydesk does not print, or unreadable as its type), or accepted and sized at the
  // printer model's resolution. A name is made absolute first.
  void setNewFileInfo(const char* path);
  // Shows the accepted file's size, name and type, and enables what prints it.
  void DisplayAll();
  // A length or a width typed (in the current units); the other follows with the aspect
  // kept, or the edit is refused when it would leave the fields' range. Null only shows the
  // size again.
  void ResetHeight(const char* text);
  void ResetWidth(const char* text);
  // Turns the print by 90 degrees or back: the length and the width exchange.
  void Rotate();
  void ReverseBW();
  // Inches for the texts of inches, else centimetres.
  void ResetUnits(const char* text);
  // After the printer's boxes changed: the rotation and reverse flags follow them.
  void FollowBoxes();

  // The printable size of the current paper in inches: a sheet less its side, top and
  // bottom margins; a roll's width less the model's MarginSize, and length 0.
  void GetMaxPlotSize(double& width, double& length);
  // Rewrites yrdefault.cfg in the program directory for the current paper and the model's
  // resolution for the file type. A failure shows a warning box and leaves the old file.
  void WritePlotterConfig();

  // Starts a request for the accepted file, replacing a running one.
  void PrintFile();
  // Kills the running stage.
  void CancelPrint();
  // Each tick of the job timer: the next stage, or the end of the request.
  void timerFunction();
  // The panels' state while a request runs, or not.
  void setPrinting(bool printing);

  const char* Name() const override { return "Stuff"; }

private:
  Stuff();
  ~Stuff() override;

  bool Wired() const;
  // The ways a file choice leaves the controls.
  enum class Choice { Refused, Accepted, Unprintable };
  void SetControls(Choice choice);
  void SizeFile(const fileid::FileId& file);
  // The model's Dpi for the file type; 300 without one.
  double Resolution();
  QProgressBar* Progress() const;
  void ResetProgress();  // to 0 and reset
  void Status(const QString& text);
  static void Warn(const QString& text);
  // The question with Ok and Cancel; true for Ok.
  static bool Ask(const QString& text);
  // A size typed (in the current units) for typed, and follower kept in the aspect of the
  // file's own sizes typedFile and followerFile. An edit whose follower would leave the
  // fields' range changes nothing, as a typed size out of range does.
  void Resize(const char* text, double& typed, double& follower, double typedFile,
              double followerFile);
  // Ends a request that runs, when a new one cannot start in its place.
  void EndRequest();

  double fileLength_ = 0.0;  // inches; the aspect reference
  double fileWidth_ = 0.0;
  double printLength_ = 0.0;  // inches; shown and sent
  double printWidth_ = 0.0;
  YButtons* buttons_ = nullptr;
  double resolution_ = 0.0;
  double unitFactor_ = 1.0;  // 1.0 inches, 2.54 centimetres
  YFileInfo* fileInfo_ = nullptr;
  std::optional<std::string> fileName_;
  std::optional<std::string> ftype_;
  std::string lengthText_;
  YMenuBar* menuBar_ = nullptr;
  std::optional<std::string> message_;  // identification's message, kept
  YPrintOpt* printOpt_ = nullptr;
  YDstatus* status_ = nullptr;
  int rotate_ = 0;
  int reverse_ = 0;
  std::unique_ptr<YStage> request_;
  QTimer* timer_ = nullptr;
  std::optional<std::string> units_;  // the last units text, kept
  std::array<double, 6> record_{};    // the identification's first size record, copied
  std::string widthText_;
  bool accepted_ = false;  // the file is printable
};

}  // namespace ydesk
