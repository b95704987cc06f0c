// The rules for the value of a typed constant: structured values one element per line.
#pragma once

namespace tolmar {

// The value starting at the current token; a parenthesized value is laid out with one
// element per line, each nesting one level deeper. A depth beyond any the nesting stack
// lets a structured value reach (only a chain of colons gets there) aborts with Nest_Error
// "Stack overflow".
void InitializerValue(int depth);
// One element value: passes tokens up to ';', end, a ':' (whose value follows) or the ')'
// that closes the enclosing list. The end of the text aborts with EOFError.
void InitializerItem(int depth);

}  // namespace tolmar
