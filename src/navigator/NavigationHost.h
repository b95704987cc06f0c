// What the navigation commands (Definition, Relaxed, Inherited, Backtrack, Select Block)
// need of the program around them: the editor windows, the cursor moves that scroll, the
// status line and the mouse cursor.
//
// The commands are written against this interface only, so that the same code serves the
// desktop program and headless callers:
//  - the frame window implements it over its editor windows and calls the commands from
//    its Traverse and Edit menus (navigator/NavigationCommands.h);
//  - the command line (tolmar --definition ...) and the language server use hosts that
//    keep the "windows" as documents in memory (DocumentNavigationHost): the command
//    line's and the tests' HeadlessNavigationHost, the server's LspNavigationHost.
// Messages to the user never go through the host: the commands show them with
// ShowMessageBox (core/Abort.h), so the message host decides where they appear.
//
// The host is also the window seam of the backtrack history (HistoryWindows): the
// commands install it with SetHistoryWindows for their duration when another one (or
// none) is installed, so a frame that installed itself at its start sees no change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/HistoryWindows.h"

namespace tolmar {

class TextDocument;

class NavigationHost : public HistoryWindows {
 public:
  // The document of the current editor window (CurrentEditor); nullptr when no editor
  // window is current. Its FileName is the window's file name.
  virtual TextDocument* CurrentDocument() = 0;

  // The document of the editor window that shows fileName (FindEditorWindow: the last
  // window whose file name equals it, letter case ignored); nullptr when none does.
  // Changes nothing: the window is not activated.
  virtual TextDocument* FindEditorDocument(const std::string& fileName) = 0;

  // Takes over document, which a definition search loaded from fileName without a
  // window, and shows it in a new editor window titled fileName that gets the focus and
  // so becomes the current editor window. False when no window could be created: the
  // host has then reported that itself, the document is destroyed and the current
  // window stays current.
  virtual bool OpenEditorWindow(std::unique_ptr<TextDocument> document,
                                const std::string& fileName) = 0;

  // MoveCursorTo of the current editor window: the document's PlaceCursor (which clamps),
  // then the cursor scrolled into view and the caret updated.
  virtual void MoveCursorTo(std::int16_t column, std::int16_t line) = 0;

  // RefreshCursorLine of the current editor window: MoveCursorTo the cursor where it is,
  // then the cursor line repainted (the whole window when the document's RepaintAll is
  // set).
  virtual void RefreshCursorLine() = 0;

  // UpdateStatusLine of the frame: the current document's status text and the backtrack
  // indicator.
  virtual void UpdateStatusLine() = 0;

  // The mouse cursor: the hourglass while busy is true, the arrow again when false.
  virtual void ShowBusyCursor(bool busy) = 0;

  // The directories (';'-separated) where a definition search looks for the sources of
  // used units: the style's SearchPath, unless the host was told otherwise (the language
  // server takes its client's initializationOptions).
  virtual std::string UnitSearchPath();

  // From HistoryWindows:
  //   CurrentEditorPosition(fileName, cursor): the current editor's file name and cursor.
  //   FocusEditorAt(fileName, column, line): focus the window showing fileName (it becomes
  //   current) and MoveCursorTo there; false, changing nothing, when no window shows it.
};

}  // namespace tolmar
