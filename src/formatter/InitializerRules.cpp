// The rules for the values of typed constants.
#include "formatter/InitializerRules.h"

#include "core/Abort.h"
#include "formatter/NestingStack.h"
#include "formatter/ParserCore.h"
#include "formatter/ParserState.h"
#include "lexer/Scanner.h"

namespace tolmar {

using namespace tk;

namespace {

// The nesting stack holds at most 100 parentheses of a structured value, each adding at
// most three to the depth; only a chain of colons without parentheses, which no real value
// is, goes deeper. It is refused as a full stack is before it exhausts the program's own
// stack.
constexpr int kDeepestValue = 4 * NestingCapacity;

bool EndLineOk() {
  EndLine();
  return !Aborted();
}

// The elements of a parenthesized value, after its '(' was passed; true when the list
// ended normally.
bool StructuredElements(int depth) {
  for (;;) {
    if (Parser().PreviousCode == LeftParen && !EndLineOk()) return false;
    InitializerValue(depth + 1);
    if (Aborted()) return false;
    switch (CurrentCode()) {
      case Semicolon:
        if (!AdvanceOk() || !EndLineOk() || !AdvanceOk()) return false;
        break;
      case Comma:
        if (!AdvanceOk() || !EndLineOk()) return false;
        InitializerValue(depth + 1);
        if (Aborted()) return false;
        if (CurrentCode() == RightParen) return EndLineOk();
        if (!AdvanceOk()) return false;
        break;
      case RightParen:
        return EndLineOk() && AdvanceOk();
      default:
        if (!AdvanceOk()) return false;
        break;
    }
  }
}

}  // namespace

void InitializerValue(int depth) {
  if (depth > kDeepestValue) {
    AbortRun(AbortCode::Nest_Error, "Stack overflow");
    return;
  }
  if (CurrentCode() != LeftParen) {
    InitializerItem(depth + 1);
    return;
  }
  if (SignificantLookAhead() == RightParen) {
    SkipToCode(RightParen);
    if (Aborted()) return;
    Advance();
    return;
  }
  if (!EndLineOk() || !AdvanceOk() || !EndLineOk()) return;
  PushNesting(LeftParen);
  if (Aborted()) return;
  if (!StructuredElements(depth)) return;
  PopNesting();
  if (Aborted()) return;
  if (Parser().PreviousCode == Semicolon) EndLine();
}

void InitializerItem(int depth) {
  const std::int16_t p = ParenDepth();
  for (;;) {
    if (Aborted()) return;
    const TokenCode code = CurrentCode();
    if (code == EndFile) {
      AbortRun(AbortCode::EOFError, "Error in expression");
      return;
    }
    if (code == Semicolon || code == End) return;
    if (code == Colon) {
      if (!AdvanceOk()) return;
      InitializerValue(depth + 1);
      return;
    }
    if (code == RightParen && ParenDepth() < p) return;
    Advance();
  }
}

}  // namespace tolmar
