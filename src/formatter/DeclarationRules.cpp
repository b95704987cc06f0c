// The rules for interface and implementation and for the declaration sections.
#include "formatter/DeclarationRules.h"

#include "core/Abort.h"
#include "document/DeclarationTable.h"
#include "formatter/InitializerRules.h"
#include "formatter/NestingStack.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserCore.h"
#include "formatter/ParserState.h"
#include "formatter/TypeRules.h"
#include "lexer/Scanner.h"

namespace tolmar {

using namespace tk;

namespace {

// A token that can begin another entry of a section: a name, or a directive word used as one.
bool BeginsEntry(TokenCode code) {
  return code == Identifier || IsDirective(code);
}

// The end shared by every entry: the ';', the line, the entry's nesting entry.
void CloseEntry() {
  if (!AdvanceOk()) return;
  EndLine();
  if (Aborted()) return;
  PopNesting();
}

// uses: the whole clause is one entry; every unit name is recorded as used.
void UsesEntry() {
  for (;;) {
    if (Aborted()) return;
    if (Parser().Mode == ParseMode::Traversal && Parser().Symbols != nullptr) {
      AddUsedUnit(*Parser().Symbols, CurrentToken().Text);
      if (Aborted()) return;
    }
    RecordCurrent(Uses);
    if (!AdvanceOk()) return;
    const TokenCode code = CurrentCode();
    if (code == Semicolon || code == EndFile) break;
    Advance();
  }
  CloseEntry();
}

// label: every declared label, separated by commas; anything else aborts.
void LabelEntry() {
  for (;;) {
    RecordCurrent(Label);
    if (!AdvanceOk()) return;
    if (CurrentCode() == Semicolon) break;
    if (CurrentCode() != Comma) {
      RefuseCurrentToken();
      return;
    }
    if (!AdvanceOk()) return;
  }
  CloseEntry();
}

// const: a name, an optional type and the value.
void ConstEntry() {
  RecordCurrent(Const);
  SkipToSet({Colon, Equal});
  if (Aborted()) return;
  if (CurrentCode() == Colon) {
    if (!AdvanceOk()) return;
    TypeDefinition();
    if (Aborted()) return;
  }
  if (!AdvanceOk()) return;
  InitializerValue(0);
  if (Aborted()) return;
  SkipToCode(Semicolon);
  if (Aborted()) return;
  CloseEntry();
}

void VarSectionEntry() {
  RejectToken(OperatorTokens());
  if (Aborted()) return;
  VarEntry();
  if (Aborted()) return;
  CloseEntry();
}

// exports: each exported name with its options.
void ExportsEntry() {
  SkipToSet({Semicolon, Comma});
  if (Aborted()) return;
  CloseEntry();
}

void ReadEntry(TokenCode keyword) {
  switch (keyword) {
    case Uses:
      UsesEntry();
      break;
    case Label:
      LabelEntry();
      break;
    case Const:
      ConstEntry();
      break;
    case Var:
      VarSectionEntry();
      break;
    default:
      ExportsEntry();
      break;
  }
}

}  // namespace

void InterfaceRule() {
  EndLine();
  Parser().InInterface = true;
  Parser().DeclareMode = true;
  if (!AdvanceOk()) return;
  EndLine();
}

void ImplementationRule() {
  RecordCurrent(Implementation);
  if (Aborted()) return;
  EndLine();
  Parser().InInterface = false;
  Parser().DeclareMode = true;
  RuleBlankLine(Implementation, BlankBefore);
  InsertBreakLine();
  if (Aborted()) return;
  if (!AdvanceOk()) return;
  EndLine();
  RuleBlankLine(Implementation, BlankAfter);
}

void DeclarationSection(TokenCode keyword) {
  Advance();
  do {
    if (Aborted()) return;
    PushNesting(keyword);
    if (Aborted()) return;
    Parser().InDeclarationList = true;
    ReadEntry(keyword);
    if (Aborted()) return;
  } while (BeginsEntry(CurrentCode()));
  Parser().InDeclarationList = false;
}

void TypeSection() {
  ParserState& s = Parser();
  EnterTypeDefinition();
  Advance();
  do {
    if (Aborted()) return;
    RejectToken(OperatorTokens());
    if (Aborted()) return;
    PushNesting(Type);
    if (Aborted()) return;
    s.InDeclarationList = true;
    RecordCurrent(Type);
    SkipToCode(Equal);
    if (Aborted()) return;
    if (!AdvanceOk()) return;
    const TokenCode first = CurrentCode();
    TypeDefinition();
    if (Aborted()) return;
    if (CurrentCode() == RightParen && !AdvanceOk()) return;
    CloseEntry();
    if (Aborted()) return;
    if (first == Object || first == Record) BlankLineBreak();
  } while (CurrentCode() == Identifier);
  s.InDeclarationList = false;
  LeaveTypeDefinition();
}

void VarEntry() {
  for (;;) {
    RejectToken(OperatorTokens());
    if (Aborted()) return;
    RecordCurrent(Var);
    if (!AdvanceOk()) return;
    if (CurrentCode() == Colon) {
      if (!AdvanceOk()) return;
      TypeDefinition();
      return;
    }
    if (CurrentCode() != Comma) {
      RefuseCurrentToken();
      return;
    }
    if (!AdvanceOk()) return;
  }
}

}  // namespace tolmar
