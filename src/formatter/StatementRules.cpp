// The rules for statement parts.
#include "formatter/StatementRules.h"

#include "core/Abort.h"
#include "formatter/CodeTable.h"
#include "formatter/ConstructDispatch.h"
#include "formatter/NestingStack.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserCore.h"
#include "formatter/ParserState.h"
#include "formatter/StyleTokenSets.h"
#include "formatter/VerbatimCopy.h"
#include "lexer/Scanner.h"

namespace tolmar {

using namespace tk;

namespace {

// Added to the routine depth for the lines inside a with statement in traversal runs.
constexpr std::int16_t kWithDepth = 16;

// One statement of a construct's body with code pushed around it.
bool NestedStatement(TokenCode code) {
  PushNesting(code);
  if (Aborted()) return false;
  ParseConstruct();
  if (Aborted()) return false;
  PopNesting();
  return !Aborted();
}

// After the final "end.": the rest of the text token by token, and no closing blank line
// for the construct that ends here.
void WriteRestOfText() {
  while (!Aborted() && CurrentCode() != EndFile) Advance();
  Parser().ReachedEndOfText = true;
}

// One alternative of a case statement after its constants' ':'.
bool CaseAlternative() {
  if (CurrentTokenSets().NewlineBeforeSet.Contains(CurrentCode())) return NestedStatement(Case);
  ParseConstruct();
  if (Aborted()) return false;
  PushNesting(Case);
  if (Aborted()) return false;
  PopNesting();
  return !Aborted();
}

bool IsBracketOpen(TokenCode code) {
  return code == LeftBracket || code == LeftParenDot;
}
bool IsBracketClose(TokenCode code) {
  return code == RightBracket || code == DotRightParen;
}

// The codes SimpleStatement's loop decides on: every other token of a statement (most of
// them: names, numbers, operators) is passed at once, by one test instead of one for each of
// these. A code tested in the loop must be in the table.
constexpr CodeTable kStatementLoopCodes{EndFile,      Semicolon,    Colon,        Else,
                                        End,          Until,        RightParen,   LeftBracket,
                                        LeftParenDot, RightBracket, DotRightParen};

}  // namespace

void CommentRule() {
  if (OpensAsIsRegion(CurrentToken()) && Parser().Mode == ParseMode::Reformat) {
    AsIsRegion();
  } else {
    Advance();
  }
}

void CompoundStatement() {
  Parser().DeclareMode = false;
  InsertBreakLine();
  if (Aborted() || !AdvanceOk()) return;
  do {
    if (!NestedStatement(Begin)) return;
  } while (CurrentCode() != EndFile && CurrentCode() != End);
  if (!AdvanceOk()) return;
  if (CurrentCode() == Period) {
    WriteRestOfText();
    return;
  }
  if (CurrentCode() == Semicolon) {
    if (!AdvanceOk()) return;
    if (CurrentCode() == EndFile) {
      Parser().ReachedEndOfText = true;
      return;
    }
  }
  EndLine();
}

void IfStatement() {
  SkipToCode(Then);
  if (Aborted()) return;
  PushNesting(If);
  if (Aborted() || !AdvanceOk()) return;
  if (!NestedStatement(Then)) return;
  if (CurrentCode() == Else) {
    if (!AdvanceOk()) return;
    if (!NestedStatement(Else)) return;
  }
  PopNesting();
}

void CaseStatement() {
  SkipToCode(Of);
  if (Aborted() || !AdvanceOk()) return;
  EndLine();
  PushNesting(Case);
  if (Aborted()) return;
  do {
    if (CurrentCode() == Else) {
      if (!AdvanceOk()) return;
      do {
        if (!NestedStatement(Case)) return;
      } while (CurrentCode() != End);
      break;
    }
    SkipToCode(Colon);
    if (Aborted() || !AdvanceOk()) return;
    if (!CaseAlternative()) return;
  } while (CurrentCode() != End);
  PopNesting();
  if (Aborted() || !AdvanceOk()) return;
  if (CurrentCode() == Semicolon && !AdvanceOk()) return;
  EndLine();
}

void LoopStatement(TokenCode keyword) {
  SkipToCode(Do);
  if (Aborted() || !AdvanceOk()) return;
  NestedStatement(keyword);
}

void RepeatStatement() {
  if (!AdvanceOk()) return;
  do {
    if (!NestedStatement(Repeat)) return;
  } while (CurrentCode() != Until);
  if (!AdvanceOk()) return;
  SimpleStatement();
  if (Aborted()) return;
  if (CurrentCode() == Semicolon && !AdvanceOk()) return;
  EndLine();
}

void WithStatement() {
  ParserState& s = Parser();
  const bool reformat = s.Mode == ParseMode::Reformat;
  if (reformat) {
    SkipToCode(Do);
    if (Aborted()) return;
  } else {
    while (!Aborted() && CurrentCode() != Do && CurrentCode() != EndFile) Advance();
    if (Aborted()) return;
    s.RoutineDepth = static_cast<std::int16_t>(s.RoutineDepth + kWithDepth);
  }
  if (!AdvanceOk()) return;
  if (!NestedStatement(With)) return;
  if (!reformat) s.RoutineDepth = static_cast<std::int16_t>(s.RoutineDepth - kWithDepth);
}

void SimpleStatementRule() {
  if (Aborted()) return;
  SimpleStatement();
  if (Aborted()) return;
  const TokenCode code = CurrentCode();
  if (code == Colon || code == Semicolon) {
    if (!AdvanceOk()) return;
    if (Parser().PreviousCode == Semicolon) {
      EndLine();
    } else {
      HangAfter(Label);
    }
    if (Aborted()) return;
  } else if (code == End && SignificantLookAhead() == Period) {
    // The final "end.". Inside a block it is left to the block, which closes with it and
    // writes any text after it as text; passing it here would parse that text as code.
    if (Parser().NestingDepth > 0) return;
    if (!AdvanceOk() || !AdvanceOk()) return;
    WriteRestOfText();
    return;
  }
  if (CurrentCode() == End && Parser().NestingDepth == 0) {
    AbortRun(AbortCode::Nest_Error, "unexpected end");
  }
}

void SimpleStatement() {
  const TokenCode first = CurrentCode();
  // The depth in front of the statement: a statement that begins with '(' (until (a) or
  // (b)) has already counted that parenthesis, which it opened itself.
  const std::int16_t p =
      static_cast<std::int16_t>(first == LeftParen ? ParenDepth() - 1 : ParenDepth());
  if ((first == Identifier || first == NumLit) && SignificantLookAhead() == Colon) {
    RecordCurrent(Goto);
    if (Aborted()) return;
    HangBefore(Label);
    if (Aborted()) return;
    Advance();
    return;
  }
  // Brackets opened within the statement and not yet closed: a ':' inside them (an
  // address such as Mem[Seg:Ofs]) does not end the statement.
  int openBrackets = 0;
  for (;;) {
    if (Aborted()) return;
    const TokenCode code = CurrentCode();
    if (kStatementLoopCodes.Contains(code)) {
      if (code == EndFile) {
        AbortRun(AbortCode::EOFError, "Error in expression");
        return;
      }
      const bool atOwnDepth = ParenDepth() == p;
      if (code == Semicolon && atOwnDepth) return;
      if (code == Colon && atOwnDepth && openBrackets == 0) return;
      if (code == Else || code == End || code == Until) return;
      if (code == RightParen && ParenDepth() < p) return;
      if (IsBracketOpen(code)) ++openBrackets;
      if (IsBracketClose(code) && openBrackets > 0) --openBrackets;
    }
    // Every token the statement passes, in one place.
    AdvanceInPlace();
  }
}

}  // namespace tolmar
