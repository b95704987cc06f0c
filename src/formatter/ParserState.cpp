// The one instance of the parser's run state.
#include "formatter/ParserState.h"

#include "lexer/Scanner.h"

namespace tolmar {

namespace {

// At namespace scope: every rule reaches it without the guard a
// function's own static would check on each call.
// (Not marked constinit: clang 14 cannot evaluate this standard library's std::string
// constructor as a constant, and the fuzz build uses clang.)
ParserState parserState;

}  // namespace

ParserState& Parser() {
  return parserState;
}

void EnterTypeDefinition() {
  ++Parser().TypeDepth;
  SetInTypeDefinition(Parser().TypeDepth > 0);
}

void LeaveTypeDefinition() {
  --Parser().TypeDepth;
  SetInTypeDefinition(Parser().TypeDepth > 0);
}

}  // namespace tolmar
