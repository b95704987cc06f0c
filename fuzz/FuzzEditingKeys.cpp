// Fuzz target: an editor window over a text of any bytes, driven by any sequence of keys,
// typed characters, mouse actions, scroll actions and the frame's commands that run the
// parser over the window (navigation, Reformat Source, Align) against the in-memory window
// seam: every run reads the text as the edits before it left it.
// After every event the document keeps its promises (no stored line over 255 characters
// or ending in a blank, at most 16,380 lines, the cursor inside the text, an edit buffer
// that fits a line), and at the end the text saved and loaded again is the text edited.
// Input: the file's bytes, a byte 0xFF, then two bytes per event (a first byte of 0xF8 or
// more is a command).
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSession.h"
#include "core/Abort.h"
#include "document/TextDocument.h"
#include "navigator/BacktrackHistory.h"
#include "navigator/Designator.h"
#include "ui/EditorWindow.h"
#include "ui/FrameCommands.h"
#include "ui/FrameWindow.h"
#include "ui/Scroller.h"
#include "ui/StatusWindow.h"
#include "ui/support/MemoryWindows.h"

using namespace tolmar;

namespace {

constexpr PixelSize Client{640, 160};
constexpr int KeyCount = 12;
constexpr int ScrollActionCount = 8;
constexpr std::uint8_t FirstCommandKind = 0xF8;
// The commands that run the parser over the window's text, or move between what they found.
constexpr int Commands[] = {CM_SELECT_BLOCK, CM_DEFINITION, CM_RELAXED, CM_INHERITED,
                            CM_BACKTRACK,    CM_REFORMAT,   CM_ALIGN};

void CheckDocument(const TextDocument& document, const std::string& after) {
  if (document.LineCount() > TextDocument::MaxLines) fuzz::Violation("too many lines " + after);
  for (std::int16_t i = 0; i < document.LineCount(); ++i) {
    const std::string_view line = document.StoredLine(i);
    if (line.size() > TextDocument::MaxLineLength) fuzz::Violation("a line over 255 " + after);
    if (!line.empty() && line.back() == ' ') fuzz::Violation("a stored trailing blank " + after);
  }
  if (document.CurrentLine.size() > TextDocument::MaxLineLength)
    fuzz::Violation("an edit buffer over 255 " + after);
  const TextPosition cursor = document.CursorPosition();
  const int lastLine = document.LineCount() > 0 ? document.LineCount() - 1 : 0;
  if (cursor.Line < 0 || cursor.Line > lastLine || cursor.Column < 0 ||
      cursor.Column > static_cast<int>(TextDocument::MaxLineLength))
    fuzz::Violation("the cursor left the text " + after);
}

// A command runs on the edited window, whichever window an earlier one made active.
void RunCommand(test::MemoryMdiHost& mdi, FrameWindow& frame, EditorWindow& window,
                std::uint8_t value) {
  mdi.Activate(window);
  frame.Command(Commands[value % std::size(Commands)]);
}

void Apply(EditorWindow& window, std::uint8_t kind, std::uint8_t value) {
  const int x = (value & 0x0F) * 40;
  const int y = (value >> 4) * 10;
  switch (kind % 8) {
    case 0:
    case 1:
      window.KeyDown(static_cast<EditorKey>(value % KeyCount), (value & 0x80) != 0);
      break;
    case 2:
    case 3:
      window.CharInput(value);
      break;
    case 4:
      window.LeftButtonDown(x, y);
      break;
    case 5:
      window.MouseMove(x, y);
      break;
    case 6:
      window.LeftButtonUp(x, y);
      break;
    default:
      window.ScrollBarAction((value & 0x80) != 0 ? ScrollAxis::Vertical : ScrollAxis::Horizontal,
                             static_cast<ScrollAction>(value % ScrollActionCount), value);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrepareSession();
  static test::MemoryWindowSystem windowSystem;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\xFF');
  const std::string source = fuzz::WorkFile("EDITED.PAS");
  fuzz::WriteBytes(source, bytes.substr(0, split));
  const std::string_view events =
      split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);

  {
    test::MemoryMdiHost mdi(Client);
    StatusWindow status{{10, 13}};
    FrameWindow frame(status);
    auto document = CreateDocument(100, 50);
    if (document->LoadFromFile(source) != 0) fuzz::Violation("a written file did not load");
    EditorWindow* window = mdi.CreateEditorWindow(source, std::move(document));
    mdi.Activate(*window);
    for (std::size_t i = 0; i + 1 < events.size(); i += 2) {
      const auto kind = static_cast<std::uint8_t>(events[i]);
      const auto value = static_cast<std::uint8_t>(events[i + 1]);
      if (kind >= FirstCommandKind) {
        RunCommand(mdi, frame, *window, value);
      } else {
        Apply(*window, kind, value);
      }
      CheckDocument(window->Document(), "after event " + std::to_string(i / 2));
    }
    // What was edited is what is saved: the text read back is the same lines.
    TextDocument& edited = window->Document();
    edited.StoreCurrentLine();
    const std::string saved = fuzz::WorkFile("SAVED.PAS");
    fuzz::RemoveFile(saved);
    edited.SaveToFile(saved);
    auto reloaded = CreateDocument(100, 50);
    if (reloaded->LoadFromFile(saved) == 0 && !edited.CutOnLoad && !reloaded->HasSameLines(edited))
      fuzz::Violation("the saved text reads back as other lines");
    mdi.CloseAll();
  }
  ClearHistory();
  SetRelaxedMode(false);
  fuzz::ResetRunState();
  fuzz::TakeConsole();
  return 0;
}
