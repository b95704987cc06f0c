// The one instance of the parser's run state.
#include "formatter/ParserState.h"

namespace tolmar {

ParserState& Parser() {
  static ParserState state;
  return state;
}

}  // namespace tolmar
