// Select Block: selects the construct that begins at the keyword under the cursor.
#pragma once

#include "lexer/TokenVocabulary.h"
#include "navigator/NavigationHost.h"

namespace tolmar {

// The keywords a block selection starts at: asm begin case const constructor destructor
// exports for function if inline label procedure repeat type uses var while with.
bool IsSelectableKeyword(TokenCode code);

// On the host's current document: for a selectable keyword under the cursor, measures the
// construct from there with one SelectBlock parser run and selects from the keyword's
// first character through the construct's last token, the cursor just after it. Any other
// word is refused with "<word> not selectable block" (Error). True when the construct was
// measured by a run that did not abort; a run that aborted (reported) still leaves the
// selection where it stopped.
bool SelectBlockCommand(NavigationHost& host);

}  // namespace tolmar
