// The one instance of the parser's run state.
#include "formatter/ParserState.h"

#include "lexer/Scanner.h"

namespace tolmar {

ParserState& Parser() {
  static ParserState state;
  return state;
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
