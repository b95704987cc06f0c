// The navigator's host in the window program: the current editor window's document, the
// editor windows by file name, new windows for units a search opened, the cursor moves,
// the status line and the hourglass.
#pragma once

#include "navigator/NavigationHost.h"
#include "ui/OpenEditorWindows.h"

namespace tolmar {

class FrameNavigationHost : public NavigationHost {
 public:
  TextDocument* CurrentDocument() override;
  TextDocument* FindEditorDocument(const std::string& fileName) override;
  // A new editor window through the MDI host that gets the focus; "Error opening --
  // <name>" when it cannot be made.
  bool OpenEditorWindow(std::unique_ptr<TextDocument> document,
                        const std::string& fileName) override;
  void MoveCursorTo(std::int16_t column, std::int16_t line) override;
  void RefreshCursorLine() override;
  void UpdateStatusLine() override;
  void ShowBusyCursor(bool busy) override;
  bool CurrentEditorPosition(std::string& fileName, TextPosition& cursor) override;
  bool FocusEditorAt(const std::string& fileName, std::int16_t column, std::int16_t line) override;

 private:
  EditorHistoryWindows windows_;
};

// A new editor window for document titled fileName, focused; reports "Error opening --
// <name>" and returns nullptr when the window cannot be made (the document is destroyed).
EditorWindow* OpenEditorWindowFor(std::unique_ptr<TextDocument> document,
                                  const std::string& fileName);

}  // namespace tolmar
