// The rules for routine headings, their directives and their bodies.
#include "formatter/RoutineRules.h"

#include <string>

#include "core/Abort.h"
#include "document/DeclarationTable.h"
#include "formatter/ConstructDispatch.h"
#include "formatter/EmbeddedCode.h"
#include "formatter/NestingStack.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserCore.h"
#include "formatter/ParserState.h"
#include "formatter/TokenOutput.h"
#include "formatter/TypeRules.h"
#include "lexer/Scanner.h"

namespace tolmar {

using namespace tk;

namespace {

bool AdvanceTwiceOk() {
  return AdvanceOk() && AdvanceOk();
}

int SymbolCount() {
  const ParserState& s = Parser();
  return s.Symbols != nullptr ? s.Symbols->Records.Count() : 0;
}

// The object type in front of a method implementation's name, recorded as its marker.
void RecordMethodMarker() {
  // Outside Traversal runs, and for a plain routine name, the prefix is empty and no marker is
  // made. Otherwise its final dot is cut off, so "TObj." gives a marker with the text "TObj".
  const std::string& prefix = Parser().QualifiedPrefix;
  if (prefix.empty()) return;
  Token marker;
  marker.Code = None;
  marker.Text = std::string_view(prefix).substr(0, prefix.size() - 1);
  marker.Position = TextPosition{-1, -1};
  RecordName(marker, Method);
}

// One group of names with an optional type, after its '(' or ';' and var/const word.
void ParameterGroup() {
  // One turn per name: in "a, b: Integer" the first turn records a and passes the comma, the
  // second records b and hands the type to TypeDefinition. A name followed by ')' or ';' is
  // untyped, and that token stays current for ParameterList.
  for (;;) {
    if (Aborted() || CurrentCode() == EndFile) return;
    RejectToken(StructureKeywords());
    if (Aborted()) return;
    RejectToken(OperatorTokens());
    if (Aborted()) return;
    RecordCurrent(Parameter);
    if (!AdvanceOk()) return;
    const TokenCode code = CurrentCode();
    if (code == RightParen || code == Semicolon) return;
    if (code == Colon) {
      if (AdvanceOk()) TypeDefinition();
      return;
    }
    if (!AdvanceOk()) return;
  }
}

// What follows the heading's ';': directives, or the body.
void Directives(TokenCode keyword) {
  TokenCode code = CurrentCode();
  if (code == Inline) {
    InlineCode();
    return;
  }
  if (code == Export || code == Far || code == Interrupt || code == Near) {
    if (!AdvanceTwiceOk()) return;
    // Read again because another directive or the body may follow the word and its semicolon, as
    // in "far; external;".
    code = CurrentCode();
  }
  if (code == External) {
    SkipToCode(Semicolon);
    if (!Aborted()) Advance();
  } else if (code == Assembler || code == Forward) {
    AdvanceTwiceOk();
  } else if (code == Virtual) {
    // A bare "virtual;" is two tokens; with anything between the word and the semicolon, the skip
    // passes that first.
    if (LookAheadToken().Code == Semicolon) {
      AdvanceTwiceOk();
    } else if (AdvanceOk()) {
      SkipToCode(Semicolon);
      if (!Aborted()) Advance();
    }
  } else if (!Parser().InInterface && !Parser().InDeclarationList) {
    RoutineBody(keyword);
  }
}

}  // namespace

void ReadQualifiedName() {
  ParserState& s = Parser();
  s.QualifiedPrefix.clear();
  // Only a Traversal run records the method marker the prefix names.
  const bool keepsPrefix = s.Mode == ParseMode::Traversal;
  for (;;) {
    // The look-ahead decides, so the loop stops with the name itself still current. For
    // "TObj.Draw(" the prefix takes "TObj." when the period is next, and Draw stays current once
    // '(' is next.
    const TokenCode next = LookAheadToken().Code;
    if (next == LeftParen || next == Colon || next == Semicolon || next == EndFile) return;
    if (Aborted()) return;
    if (next == Period && keepsPrefix) s.QualifiedPrefix.append(CurrentToken().Text).append(".");
    s.PreviousCode = CurrentToken().Code;
    s.PreviousPosition = CurrentToken().Position;
    EmitToken();
    if (Aborted()) return;
    NextToken();
  }
}

void ParameterList() {
  if (!AdvanceOk()) return;
  if (CurrentCode() != LeftParen) return;
  // Each turn starts on the '(' or ';' in front of a group and passes it. The end-of-text test
  // ends the loop when the list is never closed.
  do {
    if (!AdvanceOk()) return;
    if ((CurrentCode() == Const || CurrentCode() == Var) && !AdvanceOk()) return;
    ParameterGroup();
    if (Aborted()) return;
  } while (CurrentCode() != RightParen && CurrentCode() != EndFile);
  Advance();
}

// Reads the name, parameters and result type, then lets Directives choose between a directive and
// the body. An early return leaves RoutineDepth raised, which is harmless because an aborted run
// goes no further and the next start resets it.
void RoutineHeading(TokenCode keyword) {
  ParserState& s = Parser();
  if (!s.InInterface && !NestingHas(Record) && !NestingHas(Object)) InsertBreakLine();
  if (Aborted()) return;
  EmitToken();
  ReadQualifiedName();
  if (Aborted()) return;
  RecordMethodMarker();
  RecordCurrent(keyword);
  if (Aborted()) return;
  // Raised only after the name is recorded: a top-level routine's name gets depth 0, its
  // parameters depth 1.
  ++s.RoutineDepth;
  // Counted after the routine's own record, so CloseScopes starts at the parameters and leaves the
  // routine's name open.
  const int scopeStart = SymbolCount();
  ParameterList();
  if (Aborted()) return;
  RequireToken({Colon, Semicolon});
  if (Aborted() || !AdvanceOk()) return;
  // PreviousCode tells which of the two required tokens was just passed; a function heading
  // without a result type goes straight on to its directives.
  if (keyword == Function && s.PreviousCode == Colon) {
    TypeDefinition();
    if (Aborted() || !AdvanceOk()) return;
  }
  Directives(keyword);
  if (Aborted()) return;
  if (s.Mode == ParseMode::Traversal && s.Symbols != nullptr) {
    CloseScopes(*s.Symbols, scopeStart, s.PreviousPosition);
  }
  --s.RoutineDepth;
  s.DeclareMode = true;
}

void RoutineBody(TokenCode keyword) {
  ParserState& s = Parser();
  EndLine();
  s.DeclareMode = true;
  PushNesting(keyword);
  while (!Aborted() && CurrentCode() != Begin) ParseConstruct();
  if (Aborted()) return;
  s.DeclareMode = false;
  ParseConstruct();
  if (Aborted()) return;
  PopNesting();
  // The enclosing routine may still be reading its own declarations, so declaration mode returns
  // after the block.
  s.DeclareMode = true;
}

}  // namespace tolmar
