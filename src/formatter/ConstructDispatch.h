// The dispatcher through which the parser enters every construct.
#pragma once

namespace tolmar {

// The dispatcher: parses the one declaration section, heading with body, block or
// statement that begins at the current token. Aborts with ParseFailure when entered
// twice at the same token, and with Unexpected_Token when a statement keyword stands in a
// declaration part ("In declare") or a declaration keyword in a statement part ("Not in
// declare"); SelectBlock runs skip the two keyword checks.
void ParseConstruct();

}  // namespace tolmar
