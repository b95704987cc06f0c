// The window side of a navigation host over documents in memory.
#include "navigator/DocumentNavigationHost.h"

#include "document/TextDocument.h"

namespace tolmar {

// Without a current document the move is silently dropped.
void DocumentNavigationHost::MoveCursorTo(std::int16_t column, std::int16_t line) {
  if (TextDocument* document = CurrentDocument()) document->PlaceCursor(column, line);
}

// Moves the cursor to where it already stands, through the virtual MoveCursorTo, so a derived
// host's override runs here too.
void DocumentNavigationHost::RefreshCursorLine() {
  if (TextDocument* document = CurrentDocument()) {
    MoveCursorTo(document->Cursor.Column, document->Cursor.Line);
  }
}

// On false, fileName and cursor keep whatever the caller had in them.
bool DocumentNavigationHost::CurrentEditorPosition(std::string& fileName, TextPosition& cursor) {
  const TextDocument* document = CurrentDocument();
  if (document == nullptr) return false;
  fileName = document->FileName;
  cursor = document->Cursor;
  return true;
}

bool DocumentNavigationHost::FocusEditorAt(const std::string& fileName, std::int16_t column,
                                           std::int16_t line) {
  TextDocument* document = FindEditorDocument(fileName);
  if (document == nullptr) return false;
  // Must come before the move: MoveCursorTo acts on CurrentDocument(), so otherwise the previously
  // current document's cursor would be moved.
  MakeCurrent(*document);
  MoveCursorTo(column, line);
  return true;
}

}  // namespace tolmar
