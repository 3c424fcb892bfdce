// The job controller's print request: its start, the job timer that drives it from stage to
// stage, and its cancel.
#include <QComboBox>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>

#include "foundation/ylocale.h"
#include "ydesk/stuff.h"
#include "ydesk/yprintopt.h"
#include "ydesk/yprtmgr.h"
#include "ydesk/ystage.h"

namespace ydesk {

using foundation::YLocale;

void Stuff::EndRequest() {
  if (!timer_->isActive()) return;
  timer_->stop();
  setPrinting(false);
  ResetProgress();
}

void Stuff::PrintFile() {
  if (!Wired()) return;
  // Nothing to print: a trigger file may ask before any file was accepted.
  if (!accepted_) {
    Status(YLocale::Get("YDN_NoSuchFile"));
    return;
  }
  QProgressBar* progress = Progress();
  progress->reset();
  progress->setValue(0);
  progress->reset();

  request_.reset();  // kills a stage still running
  request_ = std::make_unique<YStage>();
  request_->Set(fileName_->c_str(), getFtype(), printLength_, printWidth_, rotate_, reverse_ != 0,
                printOpt_->getPrintQuality()->currentIndex());
  if (request_->Errnum() == foundation::YErrInvalid || request_->Errnum() == foundation::YErrOpen) {
    // The engine would read another request, or none.
    Warn("Unable to write Request Parameter File");
    EndRequest();
    return;
  }
  WritePlotterConfig();

  double maxWidth = 0.0;
  double maxLength = 0.0;
  GetMaxPlotSize(maxWidth, maxLength);
  const bool sheet = YPrtmgr::getInstance()->IsSheetFed();
  const bool tooBig = printWidth_ > maxWidth || (sheet && printLength_ > maxLength);
  if (tooBig && !Ask(YLocale::Get(sheet ? "YDN_ImageTooWideSheet" : "YDN_ImageTooWide"))) {
    // A request that ran before this one is gone: the window must not wait for it.
    EndRequest();
    return;
  }

  request_->Start();
  // A total of 0 would turn the bar into a busy indicator for good.
  progress->setRange(0, static_cast<int>(std::max(request_->ComputeSteps(getFtype()), 1L)));
  request_->Restart();
  Status(QString());
  setPrinting(true);
  if (request_->Good()) {
    progress->setValue(static_cast<int>(request_->ComputeProgress(getFtype())));
    Status(request_->GetMessage());
    timer_->start(1000);
  } else {
    Warn(YLocale::Get("YDN_NotEnoughConfigInfo"));
    CancelPrint();
  }
}

void Stuff::timerFunction() {
  if (!Wired() || !request_ || !request_->GetProc()) return;
  YProc* proc = request_->GetProc();
  QProgressBar* progress = Progress();
  const auto showProgress = [&] {
    progress->setValue(static_cast<int>(request_->ComputeProgress(getFtype())));
  };
  // The one poll of this tick: the bar and the status line below both show what it found,
  // or what this tick's own Restart made of it.
  switch (proc->GetWhere()) {
    case YProc::Failed:
    case YProc::Killed:
      timer_->stop();
      ResetProgress();
      setPrinting(false);
      break;
    case YProc::Finished:
      request_->Restart();
      if (request_->Eof()) {
        progress->setValue(progress->maximum());
        ResetProgress();
        timer_->stop();
        // Finding no further stage marked the runner failed; the request is done.
        proc->SetWhere(YProc::Finished);
        setPrinting(false);
      } else {
        showProgress();
      }
      break;
    case YProc::Starting:
    case YProc::Running:
      showProgress();
      break;
    case YProc::NoCommand:
      timer_->stop();
      showProgress();
      ResetProgress();
      setPrinting(false);
      break;
    default:
      break;
  }
  Status(request_->GetMessage());
}

void Stuff::CancelPrint() {
  // Nothing to cancel: the panels stay as the file left them.
  if (!Wired() || !request_) return;
  Status(request_->GetMessage());
  if (YProc* proc = request_->GetProc()) proc->SetWhere(YProc::Killed);
  if (request_->Good()) {
    request_->Abort();
    Status(YLocale::Get("YDN_CommandCancelled"));
  }
  setPrinting(false);
  timer_->stop();
  ResetProgress();
}

}  // namespace ydesk
