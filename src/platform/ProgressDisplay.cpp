// The Wait dialog of interactive runs and the progress dots of batch runs.
#include "platform/ProgressDisplay.h"

#include "core/StringHelpers.h"
#include "platform/Console.h"
#include "core/Abort.h"
#include "shell/CommandLine.h"

namespace tolmar {

namespace {

struct ProgressState {
  WaitDialogMaker* maker = nullptr;
  std::unique_ptr<WaitDialog> dialog;
};

ProgressState state;

}  // namespace

void SetWaitDialogMaker(WaitDialogMaker* maker) {
  state.maker = maker;
}

void OpenProgress(const std::string& /*text*/) {
  if (!InteractiveMode()) return;
  state.dialog.reset();
  if (state.maker != nullptr) state.dialog = state.maker->MakeWaitDialog();
}

void Progress(std::int16_t lineIndex) {
  // The remainder keeps the sign of the index: a negative index never matches.
  if (lineIndex < 0) return;
  const int remainder = lineIndex % 100;
  if (InteractiveMode()) {
    if (remainder == 0 && state.dialog)
      state.dialog->SetItemText(WaitLineControl, NumberToText(lineIndex));
    return;
  }
  if (ShowProgress() && remainder == 1) ConsoleWrite(".");
}

void CloseProgress() {
  if (!InteractiveMode()) return;
  state.dialog.reset();
}

bool ProgressDialogOpen() {
  return state.dialog != nullptr;
}

}  // namespace tolmar
