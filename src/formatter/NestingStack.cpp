// The stack of open constructs that carries the indentation of a parser run.
#include "formatter/NestingStack.h"

#include "core/Abort.h"
#include "formatter/ParserState.h"
#include "formatter/TokenLayout.h"

namespace tolmar {

namespace {

// Asked at both push and pop, so IndentLevel balances only if the layout answers the same for a
// code both times.
bool Indents(TokenCode code) {
  return CurrentTokenLayout()[code] & TokenLayout::Indents;
}

}  // namespace

void PushNesting(TokenCode code) {
  ParserState& s = Parser();
  // Tested before the store: at depth 99 the code goes into slot 99, and the next push aborts.
  if (s.NestingDepth >= NestingCapacity) {
    AbortRun(AbortCode::Nest_Error, "Stack overflow");
    return;
  }
  s.NestingStack[static_cast<std::size_t>(s.NestingDepth)] = code;
  ++s.NestingDepth;
  if (Indents(code)) ++s.IndentLevel;
}

void PopNesting() {
  ParserState& s = Parser();
  if (s.NestingDepth <= 0) {
    AbortRun(AbortCode::Nest_Error, "Stack underflow");
    return;
  }
  // Must come before the decrement, because NestingTop finds the entry through NestingDepth.
  if (Indents(NestingTop())) --s.IndentLevel;
  --s.NestingDepth;
}

bool NestingHas(TokenCode code) {
  const ParserState& s = Parser();
  // Stops at NestingDepth, since popped codes stay in the array above it.
  for (int i = 0; i < s.NestingDepth; ++i) {
    if (s.NestingStack[static_cast<std::size_t>(i)] == code) return true;
  }
  return false;
}

TokenCode NestingTop() {
  const ParserState& s = Parser();
  if (s.NestingDepth <= 0) return tk::None;
  return s.NestingStack[static_cast<std::size_t>(s.NestingDepth - 1)];
}

}  // namespace tolmar
