// Inherited: names the ancestor of the object type whose method contains the cursor.
#pragma once

#include <string>

#include "navigator/NavigationHost.h"

namespace tolmar {

// On the host's current document: shows the ancestor's name in an Information box, or
// warns "Cursor must be in method implementation" / "Object does not inherit anything".
// The cursor does not move. A failed traversal run has been reported and ends the command.
// Returns the ancestor's name as shown; empty when a warning was shown instead.
std::string InheritedCommand(NavigationHost& host);

}  // namespace tolmar
