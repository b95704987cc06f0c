// The one run state of the program.
#include "lexer/RunState.h"

namespace tolmar {

namespace {
RunState state;
}  // namespace

RunState& CurrentRun() {
  return state;
}

}  // namespace tolmar
