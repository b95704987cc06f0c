// What the backtrack history needs of the editor windows, implemented by the window layer.
#pragma once

#include <cstdint>
#include <string>

#include "core/TextPosition.h"

namespace tolmar {

class HistoryWindows {
 public:
  virtual ~HistoryWindows() = default;

  // The file name of the current editor window and its document's cursor; false when no
  // editor window is current.
  virtual bool CurrentEditorPosition(std::string& fileName, TextPosition& cursor) = 0;

  // Finds the editor window showing fileName (FindEditorWindow: the last one whose file
  // name equals it, case ignored). When there is one, gives it the keyboard focus, which
  // makes it the current editor window, moves its cursor to column and line with
  // scrolling (MoveCursorTo) and returns true; otherwise changes nothing, returns false.
  virtual bool FocusEditorAt(const std::string& fileName, std::int16_t column,
                             std::int16_t line) = 0;
};

// The windows the history talks to; none (nullptr) until the frame window installs them.
HistoryWindows* CurrentHistoryWindows();
void SetHistoryWindows(HistoryWindows* windows);

}  // namespace tolmar
