// The navigation entries of the frame's menus as the frame runs them: Traverse >
// Definition (501), Backtrack (502), Inherited (503), Relaxed (504) and Edit > Select
// Block (506). Each sets RelaxedMode as its entry does, refuses to run without a current
// editor window ("No window selected", Warning) and refreshes the status line after the
// command. The frame calls these from its command dispatch; headless callers may too.
#pragma once

#include <optional>
#include <string>

#include "navigator/DefinitionCommand.h"
#include "navigator/NavigationHost.h"

namespace tolmar {

// RelaxedMode := false, then the Definition command.
std::optional<FoundDeclaration> DefinitionMenuCommand(NavigationHost& host);
// RelaxedMode := true, then the Definition command.
std::optional<FoundDeclaration> RelaxedMenuCommand(NavigationHost& host);
// RelaxedMode as it is, then the Inherited command; the ancestor's name or empty.
std::string InheritedMenuCommand(NavigationHost& host);
// RelaxedMode := false, then the Select Block command; true when a construct was measured.
bool SelectBlockMenuCommand(NavigationHost& host);
// The backtrack step (no current editor window needed), then the status line.
void BacktrackMenuCommand(NavigationHost& host);

}  // namespace tolmar
