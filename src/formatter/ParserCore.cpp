// The services every construct rule of the parser uses.
#include "formatter/ParserCore.h"

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "document/DeclarationTable.h"
#include "document/TextDocument.h"
#include "formatter/CodeTable.h"
#include "formatter/DeclarationRecording.h"
#include "formatter/NestingStack.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserState.h"
#include "formatter/TokenLayout.h"
#include "formatter/TokenOutput.h"
#include "formatter/VerbatimCopy.h"
#include "lexer/Scanner.h"
#include "style/StyleSettings.h"

namespace tolmar {

using namespace tk;

namespace {

constexpr TokenSet kStructureKeywords{
    Asm,    Begin,    Case,      Constructor, Destructor,     Do,     Else,      End,   Exports,
    For,    Function, Goto,      If,          Implementation, Inline, Interface, Label, Library,
    Object, Packed,   Procedure, Program,     Repeat,         Then,   Type,      Unit,  Until,
    Uses,   While,    With};

TokenSet MakeOperatorTokens() {
  TokenSet set;
  set.AddRange(FirstSymbol, LastSymbol);
  return set;
}

const TokenSet kOperatorTokens = MakeOperatorTokens();

bool IsRoutineKeyword(TokenCode code) {
  return code == Constructor || code == Destructor || code == Function || code == Procedure;
}

// Lowers or raises the level of a hanging word when the innermost construct indents.
void HangIndent(bool hang, int step) {
  if (hang && (CurrentTokenLayout()[NestingTop()] & TokenLayout::Indents)) {
    Parser().IndentLevel = static_cast<std::int16_t>(Parser().IndentLevel + step);
  }
}

void LineBreakOrBlank(bool blank) {
  if (blank) {
    BlankLineBreak();
  } else {
    EndLine();
  }
}

}  // namespace

const TokenSet& StructureKeywords() {
  return kStructureKeywords;
}

const TokenSet& OperatorTokens() {
  return kOperatorTokens;
}

bool Aborted() {
  return IsAborted() != AbortCode::No;
}

TokenCode CurrentCode() {
  return CurrentToken().Code;
}

void Advance() {
  AdvanceInPlace();
}

void PassComments() {
  for (;;) {
    if (Aborted()) return;
    const Token& now = CurrentToken();
    if (!IsCommentCode(now.Code)) return;
    if (OpensAsIsRegion(now) && Parser().Mode == ParseMode::Reformat) {
      AsIsRegion();
      return;
    }
    EmitToken();
    if (Aborted()) return;
    NextToken();
  }
}

void EndLine() {
  ParserState& s = Parser();
  FlushLine(s.IndentLevel);
  if (s.Mode == ParseMode::Reformat && s.Document != nullptr) {
    s.Document->AddLinePair(ScanLineIndex(), LinesWritten());
  }
}

void BlankLineBreak() {
  EndLine();
  if (Style().KeepBlankLines) return;
  if (!LastWrittenLineIsBlank()) {
    BlankLine();
    EndLine();
  }
}

void AddRuleBlankLine(TokenCode code) {
  if (LastWrittenLineIsBlank()) return;
  const ParserState& s = Parser();
  if ((s.InInterface || s.InDeclarationList) && IsRoutineKeyword(code)) return;
  BlankLine();
  EndLine();
}

void HangBefore(TokenCode code) {
  const StyleSettings& style = Style();
  if (code == Label) {
    LineBreakOrBlank(style.LabelBlankBefore);
    HangIndent(style.LabelHang, -1);
  } else if (code == Private || code == Public) {
    LineBreakOrBlank(style.PrivateBlankBefore);
    HangIndent(style.PrivateHang, -1);
  }
}

void HangAfter(TokenCode code) {
  const StyleSettings& style = Style();
  if (code == Label) {
    LineBreakOrBlank(style.LabelBlankAfter);
    HangIndent(style.LabelHang, +1);
  } else if (code == Private || code == Public) {
    LineBreakOrBlank(style.PrivateBlankAfter);
    HangIndent(style.PrivateHang, +1);
  }
}

void RefuseCurrentToken() {
  AbortRun(AbortCode::Unexpected_Token, TokenText(CurrentCode()));
}

void RejectToken(const TokenSet& set) {
  if (Parser().Mode == ParseMode::SelectBlock) return;
  if (set.Contains(CurrentCode())) RefuseCurrentToken();
}

void RequireToken(const TokenSet& set) {
  if (!set.Contains(CurrentCode())) RefuseCurrentToken();
}

namespace {

// The loop of every skip: isStop tells a code that ends it, isForbidden one it refuses.
// Each token passed is tested once against the stops: the test that ends the skip is the
// one after the advance that made the token current.
template <class IsStop, class IsForbidden>
void SkipUntil(const IsStop& isStop, const IsForbidden& isForbidden) {
  if (Aborted()) return;
  // As RejectToken: SelectBlock runs refuse nothing (the mode stays as it is for the run).
  const bool refuses = Parser().Mode != ParseMode::SelectBlock;
  for (TokenCode code = CurrentCode(); !isStop(code) && code != EndFile;) {
    if (!AdvanceOk()) return;
    code = CurrentCode();
    // A forbidden token that is also a stop ends the skip instead.
    if (refuses && isForbidden(code) && !isStop(code)) {
      RefuseCurrentToken();
      return;
    }
  }
}

// The structure keywords for the test of every token a SkipToSet passes.
constexpr CodeTable kStructureKeywordCodes{kStructureKeywords};

}  // namespace

void SkipTo(const TokenSet& stopSet, const TokenSet& forbiddenSet) {
  SkipUntil([&stopSet](TokenCode code) { return stopSet.Contains(code); },
            [&forbiddenSet](TokenCode code) { return forbiddenSet.Contains(code); });
}

void SkipToSet(const TokenSet& stopSet) {
  SkipUntil([&stopSet](TokenCode code) { return stopSet.Contains(code); },
            [](TokenCode code) { return kStructureKeywordCodes.Contains(code); });
}

void SkipToCode(TokenCode stop) {
  SkipUntil([stop](TokenCode code) { return code == stop; },
            [](TokenCode code) { return kStructureKeywordCodes.Contains(code); });
}

void RecordName(const Token& token, TokenCode kind) {
  const ParserState& s = Parser();
  if (s.Mode != ParseMode::Traversal || s.Symbols == nullptr || Aborted()) return;
  RecordSymbol(*s.Symbols, token.Code, token.Text, token.Position, kind, s.RecordDepth,
               s.RoutineDepth);
}

void RecordCurrent(TokenCode kind) {
  RecordName(CurrentToken(), kind);
}

}  // namespace tolmar
