// The file of the interactive start, with its optional cursor position.
#include "ui/InteractiveStart.h"

#include "core/StringHelpers.h"
#include "platform/FileNames.h"
#include "ui/EditorWindow.h"
#include "ui/FrameWindow.h"

namespace tolmar {

StartFile StartFileOf(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1) return {arguments[0], 0, 0};
  if (arguments.size() != 3) return {};
  const std::int32_t line = TextToNumber(arguments[1]);
  const std::int32_t column = TextToNumber(arguments[2]);
  if (line < 1 || column < 1 || line > 32767 || column > 32767) return {};
  return {arguments[0], line, column};
}

void OpenStartFile(FrameWindow& frame, const std::vector<std::string>& arguments) {
  const StartFile start = StartFileOf(arguments);
  if (start.Name.empty()) return;
  // The name was typed: a '\' in it is a '/' unless a file exists with it as typed.
  EditorWindow* window = frame.OpenByName(ResolveTypedName(start.Name));
  if (window == nullptr || start.Line == 0) return;
  window->MoveCursorTo(static_cast<std::int16_t>(start.Column - 1),
                       static_cast<std::int16_t>(start.Line - 1));
}

}  // namespace tolmar
