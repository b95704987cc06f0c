// The rules for what stands outside statement parts: interface and implementation, the
// declaration sections and their entries.
#pragma once

#include "lexer/TokenVocabulary.h"

namespace tolmar {

// Current token interface: a line of its own, and the interface part begins.
void InterfaceRule();
// Current token implementation: recorded as the interface part's end, between blank lines
// with a break line before it at the outermost level.
void ImplementationRule();

// A declaration section whose keyword (uses, label, const, var, exports) is current: the
// keyword on a line of its own, then one line per entry while entries follow.
void DeclarationSection(TokenCode keyword);
// Current token type: one line per type name and its definition.
void TypeSection();

// One entry of names, a colon and a type (variables, record fields).
void VarEntry();

}  // namespace tolmar
