// The conditional-compilation flag and the test of a comment's first line.
#include "lexer/ConditionalCheck.h"

#include "core/StringHelpers.h"

namespace tolmar {

namespace {

struct ConditionalState {
  bool seen = false;
};

ConditionalState state;

bool BeginsWith(std::string_view line, std::string_view prefix) {
  return SameText(line.substr(0, prefix.size()), prefix);
}

}  // namespace

bool CheckConditionalDirective(std::string_view firstLine) {
  const bool conditional = BeginsWith(firstLine, "{$if") || BeginsWith(firstLine, "(*$if");
  if (conditional) state.seen = true;
  return conditional;
}

bool ConditionalCompilationSeen() {
  return state.seen;
}

void ClearConditionalCompilationSeen() {
  state.seen = false;
}

}  // namespace tolmar
