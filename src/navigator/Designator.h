// The designator under the cursor: the identifier there and the dotted name it belongs to.
#pragma once

#include <string>

#include "core/TextPosition.h"

namespace tolmar {

class TextDocument;

// What ScanDesignator found. Callers test Word.
struct CursorDesignator {
  // Line: the cursor line. Column: the cursor column, or, when the scan got as far as the
  // first identifier, the 1-based index of the character after FirstName's extent.
  TextPosition Position;
  std::string FirstName;   // first identifier of the designator
  std::string Designator;  // identifiers joined by '.' and '^' around the cursor
  std::string Word;        // identifier under the cursor; empty when none
};

// Scans the cursor line (after StoreCurrentLine) around the cursor. A cursor on a blank
// just behind a word points at that word. In relaxed mode the designator is the word
// itself. A designator that follows ")" or "]" shows "Cannot scan expression -- " and that
// character (Error, OK) and yields an empty Word; a number under the cursor yields an
// empty Word too.
CursorDesignator ScanDesignator(TextDocument& document);

// The frame's Relaxed flag: set by the Relaxed command, cleared by Definition and Select
// Block; read by the designator scan and the definition search. False at start.
bool RelaxedMode();
void SetRelaxedMode(bool relaxed);

}  // namespace tolmar
