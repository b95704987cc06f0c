// The progress of a scan: the Wait dialog with the line number interactively, a row of
// dots on the console in a batch run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tolmar {

// The control of the dialog WAIT that shows the line number.
constexpr int WaitLineControl = 99;

// The modeless dialog WAIT (caption "Wait", "Processing ...", "Line #" and control 99
// reading "Line"), as the window system shows it. Destroying it hides and destroys the
// window.
class WaitDialog {
 public:
  virtual ~WaitDialog() = default;
  // SetDlgItemText of one control.
  virtual void SetItemText(int control, const std::string& text) = 0;
};

// Makes the dialog: a modeless window without parent, shown and painted at once.
class WaitDialogMaker {
 public:
  virtual ~WaitDialogMaker() = default;
  // The new dialog; nullptr when it cannot be made (the run goes on without it).
  virtual std::unique_ptr<WaitDialog> MakeWaitDialog() = 0;
};

// The window system's maker; without one, interactive runs show no dialog. Not owned.
void SetWaitDialogMaker(WaitDialogMaker* maker);

// Whether a batch run shows its progress as dots: yes unless the command line says silent.
void SetProgressDotsShown(bool shown);
bool ProgressDotsShown();

// Interactive: opens the dialog (the text is not shown: the dialog has its own texts).
// In a batch run nothing happens.
void OpenProgress(const std::string& text);
// The scan's 0-based line index after each line it reads. Interactive: every index
// divisible by 100 is shown in control 99. Batch with ProgressDotsShown: one "." for every
// index whose remainder by 100 is 1. Negative indexes show nothing.
void Progress(std::int16_t lineIndex);
// Interactive: hides and destroys the dialog. In a batch run nothing happens.
void CloseProgress();

// True while the dialog is open.
bool ProgressDialogOpen();

}  // namespace tolmar
