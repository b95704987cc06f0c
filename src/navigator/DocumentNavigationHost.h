// A navigation host whose editor windows are documents in memory, one of them current: a
// cursor move places the current document's cursor, and focusing a window makes its
// document current. The command line's host and the language server's are such hosts.
#pragma once

#include <cstdint>
#include <string>

#include "navigator/NavigationHost.h"

namespace tolmar {

class DocumentNavigationHost : public NavigationHost {
 public:
  void MoveCursorTo(std::int16_t column, std::int16_t line) override;
  void RefreshCursorLine() override;
  bool CurrentEditorPosition(std::string& fileName, TextPosition& cursor) override;
  bool FocusEditorAt(const std::string& fileName, std::int16_t column, std::int16_t line) override;

 protected:
  // Makes document, one that FindEditorDocument gave, the current one.
  virtual void MakeCurrent(TextDocument& document) = 0;
};

}  // namespace tolmar
