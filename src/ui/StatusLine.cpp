// The status line of the frame: composed from the current editor window and the backtrack
// history, shown in the frame's status window.
#include "ui/StatusLine.h"

#include "core/StringHelpers.h"
#include "navigator/BacktrackHistory.h"
#include "ui/EditorWindow.h"
#include "ui/StatusWindow.h"

namespace tolmar {
namespace {

struct StatusLineState {
  StatusWindow* window = nullptr;
};

StatusLineState state;

}  // namespace

std::string StatusLineText() {
  const EditorWindow* editor = CurrentEditor();
  std::string text = Cut(editor != nullptr ? editor->Document().StatusText() : "No file open", 79);
  text += ' ';
  text += HistoryIndicator();
  return Cut(text, 79);
}

void SetStatusLineWindow(StatusWindow* window) {
  state.window = window;
}

void UpdateStatusLine() {
  if (state.window != nullptr) state.window->SetStatusText(StatusLineText());
}

}  // namespace tolmar
