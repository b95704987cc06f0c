// The Wait dialog of interactive runs and the progress dots of batch runs.
#include "platform/ProgressDisplay.h"

#include "core/Abort.h"
#include "core/Console.h"
#include "core/StringHelpers.h"

namespace tolmar {

namespace {

struct ProgressState {
  WaitDialogMaker* maker = nullptr;
  std::unique_ptr<WaitDialog> dialog;
  bool dotsShown = true;
};

ProgressState state;

}  // namespace

void SetWaitDialogMaker(WaitDialogMaker* maker) {
  state.maker = maker;
}

void SetProgressDotsShown(bool shown) {
  state.dotsShown = shown;
}

bool ProgressDotsShown() {
  return state.dotsShown;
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
  if (state.dotsShown && remainder == 1) ConsoleWrite(".");
}

void CloseProgress() {
  if (!InteractiveMode()) return;
  state.dialog.reset();
}

bool ProgressDialogOpen() {
  return state.dialog != nullptr;
}

}  // namespace tolmar
