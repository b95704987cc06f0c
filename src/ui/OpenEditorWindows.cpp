// Finding the open editor windows by file name, for the frame, the backtrack history and
// the definition search.
#include "ui/OpenEditorWindows.h"

#include "core/StringHelpers.h"
#include "navigator/SymbolCache.h"
#include "platform/FileNames.h"
#include "ui/EditorWindow.h"
#include "ui/MdiHost.h"

namespace tolmar {

EditorWindow* FindEditorWindow(const std::string& fileName) {
  MdiHost* host = CurrentMdiHost();
  if (host == nullptr) return nullptr;
  // Names are compared as whole paths: a name relative to the current directory (from the
  // command line or a relative search path) names the same file as its whole name (from the
  // Open dialog), which must not get a second window.
  const std::string wanted = WholeFileName(fileName);
  EditorWindow* found = nullptr;
  for (EditorWindow* window : host->EditorWindows())
    if (SameText(WholeFileName(window->FileName()), wanted)) found = window;
  return found;
}

bool EditorHistoryWindows::CurrentEditorPosition(std::string& fileName, TextPosition& cursor) {
  EditorWindow* editor = CurrentEditor();
  if (editor == nullptr) return false;
  fileName = editor->FileName();
  cursor = editor->Document().CursorPosition();
  return true;
}

bool EditorHistoryWindows::FocusEditorAt(const std::string& fileName, std::int16_t column,
                                         std::int16_t line) {
  EditorWindow* window = FindEditorWindow(fileName);
  if (window == nullptr) return false;
  CurrentMdiHost()->Activate(*window);
  window->MoveCursorTo(column, line);
  return true;
}

namespace {

struct ServicesState {
  EditorHistoryWindows historyWindows;
};

ServicesState services;

TextDocument* FindOpenDocument(const std::string& fileName) {
  EditorWindow* window = FindEditorWindow(fileName);
  return window != nullptr ? &window->Document() : nullptr;
}

}  // namespace

void InstallEditorWindowServices() {
  SetHistoryWindows(&services.historyWindows);
  SetOpenDocumentFinder(&FindOpenDocument);
}

void RemoveEditorWindowServices() {
  SetHistoryWindows(nullptr);
  SetOpenDocumentFinder(nullptr);
}

}  // namespace tolmar
