// The rules for type definitions, record and object bodies and variant parts.
#include "formatter/TypeRules.h"

#include "core/Abort.h"
#include "formatter/ConstructDispatch.h"
#include "formatter/DeclarationRules.h"
#include "formatter/NestingStack.h"
#include "formatter/ParserCore.h"
#include "formatter/ParserState.h"
#include "lexer/Scanner.h"

namespace tolmar {

using namespace tk;

namespace {

// The operators that cannot begin a type: all but '(' (an enumeration) and '^' (a pointer).
TokenSet MakeTypeStartRefused() {
  TokenSet set;
  set.AddRange(RightParen, DotDot);
  set.Remove(Caret);
  return set;
}

const TokenSet kTypeStartRefused = MakeTypeStartRefused();
const TokenSet kTypeEnd{End, RightParen, Semicolon, Equal};

// array [...] of element type
void ArrayType() {
  if (!AdvanceOk()) return;
  SkipToCode(Of);
  if (Aborted() || !AdvanceOk()) return;
  TypeDefinition();
}

// object(Ancestor): the ancestor is recorded one record level deeper than the type.
void ObjectHead() {
  if (SignificantLookAhead() != LeftParen) {
    Advance();
    return;
  }
  if (!AdvanceOk()) return;
  QualifiedTypeName();
  if (Aborted()) return;
  ParserState& s = Parser();
  ++s.RecordDepth;
  RecordCurrent(Inherited);
  --s.RecordDepth;
  if (Aborted() || !AdvanceOk()) return;
  if (CurrentCode() != RightParen) {
    RefuseCurrentToken();
    return;
  }
  Advance();
}

// The fields between record or object and end, one level deeper.
void RecordBody(TokenCode opener) {
  EndLine();
  if (Aborted()) return;
  PushNesting(opener);
  if (Aborted()) return;
  FieldList();
  if (Aborted()) return;
  PopNesting();
  if (Aborted()) return;
  Advance();
}

// procedure (...) or function (...): ResultType
void ProceduralType(TokenCode keyword) {
  SkipParenthesized();
  if (Aborted() || keyword != Function) return;
  if (!AdvanceOk()) return;
  TypeDefinition();
}

// (a, b, c): each constant recorded.
void Enumeration() {
  if (!AdvanceOk()) return;
  for (;;) {
    RecordCurrent(Enumerated);
    if (!AdvanceOk()) return;
    const TokenCode code = CurrentCode();
    if (code == RightParen || code == EndFile) break;
    if (code != Comma) {
      RefuseCurrentToken();
      return;
    }
    if (!AdvanceOk()) return;
  }
  Advance();
}

void StringType() {
  if (SignificantLookAhead() == LeftBracket) {
    SkipToCode(RightBracket);
    if (Aborted()) return;
  }
  SkipToSet(kTypeEnd);
}

void OtherType() {
  RejectToken(StructureKeywords());
  if (Aborted()) return;
  SkipToSet(kTypeEnd);
}

void TypeByFirstToken(TokenCode k) {
  switch (k) {
    case Array:
      ArrayType();
      break;
    case Set:
      if (AdvanceOk()) TypeDefinition();
      break;
    case Record:
      if (AdvanceOk()) RecordBody(Record);
      break;
    case Object:
      ObjectHead();
      if (!Aborted()) RecordBody(Object);
      break;
    case Procedure:
    case Function:
      ProceduralType(k);
      break;
    case LeftParen:
      Enumeration();
      break;
    case String:
      StringType();
      break;
    default:
      OtherType();
      break;
  }
}

bool IsMethodKeyword(TokenCode code) {
  return code == Procedure || code == Constructor || code == Destructor || code == Function;
}

// One member of a record or object body.
void FieldListMember() {
  RejectToken(OperatorTokens());
  if (Aborted()) return;
  Token& current = CurrentToken();
  TokenCode w = current.Code;
  if (w == Private || w == Public) {
    if (LookAheadToken().Code == Colon) {
      current.Code = Identifier;  // a field that happens to be called private or public
      w = Identifier;
    } else {
      HangBefore(w);
      if (Aborted()) return;
    }
  }
  if (w == Private || w == Public) {
    if (!AdvanceOk()) return;
    HangAfter(w);
  } else if (IsMethodKeyword(w)) {
    ParseConstruct();
    if (Aborted()) return;
    EndLine();
  } else if (w == Case) {
    VariantPart();
  } else if (IsReservedWord(w)) {
    ParseConstruct();
  } else {
    VarEntry();
    if (Aborted()) return;
    if (CurrentCode() == Semicolon && !AdvanceOk()) return;
    EndLine();
  }
}

}  // namespace

void TypeDefinition() {
  ParserState& s = Parser();
  // Each nested definition is one more call deep; a text that nests them without end
  // (array of array of ...) would exhaust the program's own stack. No real type comes near
  // this depth, so it is refused as one construct too many on the nesting stack is.
  if (s.TypeDepth >= NestingCapacity) {
    AbortRun(AbortCode::Nest_Error, "Stack overflow");
    return;
  }
  EnterTypeDefinition();
  if (CurrentCode() == Packed && !AdvanceOk()) return;
  const TokenCode k = CurrentCode();
  RejectToken(kTypeStartRefused);
  if (Aborted()) return;
  TypeByFirstToken(k);
  if (Aborted()) return;
  LeaveTypeDefinition();
}

void QualifiedTypeName() {
  if (!AdvanceOk()) return;
  while (SignificantLookAhead() == Period) {
    SkipToCode(Period);
    if (Aborted() || !AdvanceOk()) return;
  }
}

void SkipParenthesized() {
  if (SignificantLookAhead() != LeftParen) {
    Advance();
    return;
  }
  int count = 1;
  SkipTo({LeftParen}, TokenSet{});
  while (count > 0) {
    if (Aborted()) return;
    if (!AdvanceOk()) return;
    const TokenCode code = CurrentCode();
    if (code == LeftParen) ++count;
    if (code == RightParen) --count;
    if (code == EndFile) break;
  }
  Advance();
}

void FieldList() {
  EndLine();
  if (Aborted()) return;
  ParserState& s = Parser();
  ++s.RecordDepth;
  while (CurrentCode() != End) {
    FieldListMember();
    if (Aborted()) return;
  }
  --s.RecordDepth;
}

void VariantPart() {
  EndLine();
  if (Aborted()) return;
  ParserState& s = Parser();
  ++s.RecordDepth;
  if (!AdvanceOk()) return;
  if (LookAheadToken().Code == Colon) RecordCurrent(Var);
  SkipToCode(Of);
  if (Aborted() || !AdvanceOk()) return;
  for (;;) {
    const TokenCode code = CurrentCode();
    if (code == End || code == RightParen || code == EndFile) break;
    EndLine();
    SkipToCode(Colon);
    if (Aborted() || !AdvanceOk()) return;
    PushNesting(Case);
    if (Aborted()) return;
    if (CurrentCode() == Case) {
      VariantPart();
    } else {
      VariantFields();
    }
    if (Aborted()) return;
    PopNesting();
    if (Aborted()) return;
    EndLine();
    if (Aborted()) return;
  }
  --s.RecordDepth;
}

void VariantFields() {
  int n = 0;
  if (!AdvanceOk()) return;
  do {
    ++n;
    if (n == 2) {
      PushNesting(Case);
      if (Aborted()) return;
    }
    if (CurrentCode() == RightParen) {
      if (!AdvanceOk() || !AdvanceOk()) return;
      EndLine();
      if (n >= 2 && !Aborted()) PopNesting();
      return;
    }
    if (CurrentCode() == Case) {
      VariantPart();
      if (Aborted()) return;
    } else {
      RecordCurrent(Var);
      if (!AdvanceOk() || !AdvanceOk()) return;
      TypeDefinition();
      if (Aborted()) return;
      if (CurrentCode() == Semicolon && !AdvanceOk()) return;
      if (CurrentCode() != RightParen) {
        EndLine();
        if (Aborted()) return;
      }
    }
  } while (CurrentCode() != RightParen && CurrentCode() != EndFile);
  if (!AdvanceOk()) return;
  if (CurrentCode() == Semicolon && !AdvanceOk()) return;
  EndLine();
  if (n >= 2 && !Aborted()) PopNesting();
}

}  // namespace tolmar
