// Definition and Relaxed: move the cursor to the declaration of the identifier under it,
// in the current document or in the interface part of a used unit.
#pragma once

#include <optional>
#include <string>

#include "core/TextPosition.h"
#include "navigator/Designator.h"
#include "navigator/NavigationHost.h"

namespace tolmar {

// Where a definition search put the cursor: the file of the window the declaration is
// shown in and the 0-based position of the declared name's first character.
struct FoundDeclaration {
  std::string FileName;
  TextPosition NameStart;
};

// The Definition command (Relaxed when RelaxedMode is set) on the host's current
// document, which must exist. Refuses, with a warning, a reserved word ("No reason to
// search for '<word>'"), a cursor on no identifier ("Cursor must point at identifier") and,
// unless relaxed, a cursor inside a with statement; hands "inherited" to the Inherited
// command; otherwise makes the declaration table current and runs SearchDefinition under
// the busy cursor. A failed traversal run has been reported and ends the command.
// Returns the declaration the cursor was moved to; nothing when it was not moved.
std::optional<FoundDeclaration> DefinitionCommand(NavigationHost& host);

// Searches the declaration of what d designates and moves the cursor onto the last
// character of the declared name, in the current window or in a window of the unit where
// it is declared (a unit loaded for the search is handed to a new window). The starting
// point is pushed on the backtrack history first; when nothing is found,
// "Cannot find '<word>'" is shown and the history steps back to it. DefinitionCommand
// calls it after its checks, which also clear the abort state that it tests.
std::optional<FoundDeclaration> SearchDefinition(NavigationHost& host, const CursorDesignator& d);

}  // namespace tolmar
