// Recording a declared name in the declaration table during a traversal run.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/TextPosition.h"
#include "core/TokenCodes.h"
#include "document/DeclarationTable.h"

namespace tolmar {

// Appends a record for a declared name: the name in upper case (first character inverted
// for kind Inherited), the token's code and position, an open scope, and the parser's record and
// routine depths (the low byte of routineDepth). A reserved word (And .. Xor) but
// Implementation, or a punctuation token (LeftParen .. DotDot) cannot be declared: the run aborts
// with Unexpected_Token and the token's vocabulary text, and nothing is appended. A table already
// holding the most records a list can hold aborts the run with Memory.
void RecordSymbol(DeclarationTable& table, TokenCode code, std::string_view text,
                  TextPosition position, TokenCode kind, std::int16_t recordDepth,
                  std::int16_t routineDepth);

}  // namespace tolmar
