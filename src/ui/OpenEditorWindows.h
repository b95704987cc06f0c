// The open editor windows as the rest of the program finds them: by file name, for the
// backtrack history (HistoryWindows) and for a definition search that looks for a document
// already open (the open-document finder). All walk the MDI host's children.
#pragma once

#include <string>

#include "platform/HistoryWindows.h"

namespace tolmar {

class EditorWindow;

// FindEditorWindow: the last window whose FileName names the same whole path as fileName
// (relative names taken against the current directory), letter case ignored; nullptr when
// none does or there is no MDI host.
EditorWindow* FindEditorWindow(const std::string& fileName);

// The backtrack history's view of the editor windows, over CurrentEditor and the MDI host.
class EditorHistoryWindows : public HistoryWindows {
 public:
  bool CurrentEditorPosition(std::string& fileName, TextPosition& cursor) override;
  bool FocusEditorAt(const std::string& fileName, std::int16_t column, std::int16_t line) override;
};

// Installs an EditorHistoryWindows and the open-document finder; the frame calls it once
// it has installed its MDI host. RemoveEditorWindowServices undoes both.
void InstallEditorWindowServices();
void RemoveEditorWindowServices();

}  // namespace tolmar
