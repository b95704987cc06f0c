// The stack of open constructs that carries the indentation of a parser run.
#pragma once

#include "lexer/TokenVocabulary.h"

namespace tolmar {

// Pushes code; a code in the style's IndentSet adds one indentation level while it is on
// the stack. A full stack (100 entries) aborts with Nest_Error "Stack overflow" and
// stores nothing.
void PushNesting(TokenCode code);
// Removes the top entry and the level it added. An empty stack aborts with Nest_Error
// "Stack underflow" and changes nothing.
void PopNesting();
// True when any entry on the stack has that code.
bool NestingHas(TokenCode code);
// The top entry's code, tk::None when the stack is empty.
TokenCode NestingTop();

}  // namespace tolmar
