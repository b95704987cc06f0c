// The navigator's host over the frame's editor windows.
#include "ui/FrameNavigationHost.h"

#include "core/Abort.h"
#include "document/TextDocument.h"
#include "ui/EditorWindow.h"
#include "ui/MdiHost.h"
#include "ui/StatusLine.h"
#include "ui/WindowSystem.h"

namespace tolmar {

// Connects the navigator to the frame's editor windows. Cursor requests go to the current editor
// and do nothing without one, lookups go by file name, and the two position calls pass to
// windows_. New windows come from the MDI host through OpenEditorWindowFor, which takes over the
// document whether or not a window results.
EditorWindow* OpenEditorWindowFor(std::unique_ptr<TextDocument> document,
                                  const std::string& fileName) {
  MdiHost* host = CurrentMdiHost();
  EditorWindow* window =
      host != nullptr ? host->CreateEditorWindow(fileName, std::move(document)) : nullptr;
  // Covers a missing host as well as a failed creation, so host is not null below.
  if (window == nullptr) {
    ShowMessageBox("Error opening -- " + fileName, KindError | ButtonOK, AnswerOK);
    return nullptr;
  }
  host->Activate(*window);
  return window;
}

TextDocument* FrameNavigationHost::CurrentDocument() {
  EditorWindow* editor = CurrentEditor();
  // The pointer is borrowed from the window: closing or reloading that window ends its validity.
  return editor != nullptr ? &editor->Document() : nullptr;
}

TextDocument* FrameNavigationHost::FindEditorDocument(const std::string& fileName) {
  EditorWindow* window = FindEditorWindow(fileName);
  return window != nullptr ? &window->Document() : nullptr;
}

bool FrameNavigationHost::OpenEditorWindow(std::unique_ptr<TextDocument> document,
                                           const std::string& fileName) {
  return OpenEditorWindowFor(std::move(document), fileName) != nullptr;
}

void FrameNavigationHost::MoveCursorTo(std::int16_t column, std::int16_t line) {
  if (EditorWindow* editor = CurrentEditor()) editor->MoveCursorTo(column, line);
}

void FrameNavigationHost::RefreshCursorLine() {
  if (EditorWindow* editor = CurrentEditor()) editor->RefreshCursorLine();
}

// The qualified name reaches the free function; unqualified, the method would call itself without
// end.
void FrameNavigationHost::UpdateStatusLine() {
  ::tolmar::UpdateStatusLine();
}

void FrameNavigationHost::ShowBusyCursor(bool busy) {
  if (WindowSystem* system = CurrentWindowSystem()) {
    // Calls are not counted: one false brings back the arrow however many true calls came before.
    system->SetMouseCursor(busy ? MouseCursor::Wait : MouseCursor::Arrow);
  }
}

bool FrameNavigationHost::CurrentEditorPosition(std::string& fileName, TextPosition& cursor) {
  return windows_.CurrentEditorPosition(fileName, cursor);
}

bool FrameNavigationHost::FocusEditorAt(const std::string& fileName, std::int16_t column,
                                        std::int16_t line) {
  return windows_.FocusEditorAt(fileName, column, line);
}

}  // namespace tolmar
