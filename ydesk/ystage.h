#pragma once
// The request stager: one print request. It publishes the request's job variables, writes
// the request parameter file into the work directory, and runs the printer model's stages
// one after another, each a command line of the registry run through the shell; it also
// gives the progress steps and the status text of the request.
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "foundation/ybase.h"
#include "ydesk/yproc.h"

namespace foundation {
class YHash;
class YRes;
class YSys;
}  // namespace foundation

namespace ydesk {

class YStage : public foundation::YBase {
public:
  YStage();
  // Destroys the runner, which kills a stage still running with its whole group.
  ~YStage() override;
  YStage(const YStage&) = delete;
  YStage& operator=(const YStage&) = delete;

  // SEPARATOR and the system object's registry; the argument is not used.
  YStage& Setup(const char* file);
  // The job variables of the request, then MakeParFile. quality is the item of the
  // quality box: 0 Best, 1 Normal, 2 Fast. A length or width that is not finite or not above
  // zero sets nothing and writes nothing: 1003, and Restart runs nothing.
  YStage& Set(const char* name, const char* type, double length, double width, long rotate,
              bool reverse, int quality);
  // REQUEST, PARFILE and REVERSE_BW, then the parameter file, written whole or not at all:
  // 1003 when a value could not be read back by the engine as written, 1013 when the file
  // cannot be written. Either keeps Restart from running anything.
  YStage& MakeParFile();
  // Appends one section's lines to text ("key = value\n", values expanded); a null section
  // adds nothing. An expanded value that is empty leaves its line out. False, with the
  // offending key in refusedKey, when a value would be read back otherwise.
  bool AddToParfile(std::string& text, foundation::YHash* section, std::string& refusedKey) const;

  // A new runner (mode Shell) and stage 0. Without a file type: the type becomes FILETYPE,
  // or "unknown", the end is reached and 1021 is set.
  YStage& Start();
  // Starts the next stage's command line; 1015 without a runner or when there is nothing
  // to run. Nothing at all while Set or Start left the request unable to run.
  YStage& Restart();
  // The command line of the next stage into line: 1002 for a null line; 1014 and the end
  // when there is no further stage; run state NoCommand and the end when the stage has no
  // command line.
  YStage& Next(std::string* line);
  // Kills the running stage's process group.
  YStage& Abort();

  unsigned long TotalStages(const char* type);
  long ComputeSteps(const char* type) { return 8 * static_cast<long>(TotalStages(type)); }
  // The progress of the request in the steps of ComputeSteps. It and GetMessage read the run
  // state without polling the runner, so that the bar and the status line shown after one
  // poll tell of the same moment (a stage that ends between two polls is seen by the next).
  long ComputeProgress(const char* type);
  // The status text by the run state: the stage's Message or ErrorMessage, or the texts
  // of a request done or cancelled.
  QString GetMessage();

  // Cleanup lines never run: nothing sets the flag.
  bool IsCleanup() const { return cleanup_ == 0; }
  YProc* GetProc() const { return proc_.get(); }
  long StageNo() const { return stage_; }
  bool Eof() const { return eof_ != 0; }

  const char* Name() const override { return "YStage"; }
  void Print(std::ostream& os) const override;

private:
  const char* Type() const { return type_ ? type_->c_str() : nullptr; }
  foundation::YHash* CurrentStage();
  std::string Var(const char* name);
  // Marks the request as one that must not run, with the error number.
  void Refuse(long error);

  double length_ = 0.0;
  double width_ = 0.0;
  long rotate_ = 0;
  bool reverse_ = false;
  // Copies: the controller may free its texts while a request still runs.
  std::optional<std::string> type_;
  std::optional<std::string> name_;
  foundation::YRes* registry_ = nullptr;
  int cleanup_ = 0;
  int eof_ = 0;
  std::unique_ptr<YProc> proc_;
  long stage_ = 0;
  foundation::YSys* sys_;
  bool refused_ = false;  // Set or Start left the request unable to run
};

}  // namespace ydesk
