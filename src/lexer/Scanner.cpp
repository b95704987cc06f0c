// The scanner's state and the two-token window over a document's lines.
#include "lexer/Scanner.h"

#include <algorithm>
#include <limits>

#include "core/Abort.h"
#include "core/CharacterClasses.h"
#include "core/StringHelpers.h"
#include "document/TextDocument.h"
#include "lexer/ConditionalCheck.h"
#include "lexer/StringLiteral.h"
#include "platform/ProgressDisplay.h"
#include "style/StyleBreakLine.h"
#include "style/StyleSettings.h"

namespace tolmar {

namespace {

struct ScannerState {
  std::int16_t scanLineIndex = -1;
  std::string scanLine;
  std::int16_t scanColumn = 1;
  bool atEndOfText = false;
  bool lineEndCrossed = false;
  std::string tokenText;
  std::shared_ptr<CommentBlock> pendingComment;
  std::int16_t parenDepth = 0;
  bool tolerateUnknown = false;
  Token currentToken;
  Token lookAheadToken;
  bool currentWritten = false;
  LineFirstReadHook lineFirstRead = nullptr;
  ScanSource source;
  bool inTypeDefinition = false;
  // Lines below this index have been read once in the current scan.
  int firstUnreadLine = 0;
  // The highest index given to the progress display in the current scan.
  int lastReported = -1;
};

ScannerState state;

constexpr std::int16_t MaxLineIndex = std::numeric_limits<std::int16_t>::max();

std::int16_t DocumentLineCount() {
  const TextDocument* document = state.source.Document;
  return document == nullptr ? 0 : document->LineCount();
}

int LineLength() {
  return static_cast<int>(state.scanLine.size());
}

// The character at a 1-based column of the scanned line; 0 outside it.
unsigned char CharAt(int column) {
  if (column < 1 || column > LineLength()) return 0;
  return static_cast<unsigned char>(state.scanLine[static_cast<std::size_t>(column - 1)]);
}

bool WithinLine(int column) {
  return column >= 1 && column <= LineLength();
}

void Advance(int count = 1) {
  state.scanColumn = static_cast<std::int16_t>(state.scanColumn + count);
}

void AppendTokenChar(unsigned char c) {
  if (state.tokenText.size() < MaxStringLength) state.tokenText += static_cast<char>(c);
}

// The characters of the scanned line before / from a 1-based column.
std::string_view TextBefore(int column) {
  const int n = std::clamp(column - 1, 0, LineLength());
  return std::string_view(state.scanLine).substr(0, static_cast<std::size_t>(n));
}
std::string_view TextFrom(int column) {
  const int n = std::clamp(column - 1, 0, LineLength());
  return std::string_view(state.scanLine).substr(static_cast<std::size_t>(n));
}

// Tells the progress display how far the scan has come. A line read again after a
// Reposition is not reported again, so the display moves on once per line.
void ReportProgress(std::int16_t index) {
  if (index <= state.lastReported) return;
  state.lastReported = index;
  Progress(index);
}

// The stored text of line i; past the last line the progress display is told and the
// result is empty.
std::string ReadSourceLine(std::int16_t i) {
  if (i >= DocumentLineCount()) {
    ReportProgress(i);
    return {};
  }
  if (i >= state.firstUnreadLine) {
    state.firstUnreadLine = i + 1;
    if (state.lineFirstRead != nullptr) state.lineFirstRead(i);
  }
  return state.source.Document->StoredLine(i);
}

// Reads line i into scanLine exactly as it stands; past the last line the text has ended.
// Returns i.
std::int16_t ReadLineAt(std::int16_t i) {
  if (i < 0) i = 0;
  if (i < DocumentLineCount()) {
    state.scanLine = ReadSourceLine(i);
    return i;
  }
  state.atEndOfText = true;
  state.scanLine.clear();
  return i;
}

// Reads the first line from i on that is no break line into scanLine and returns its
// index: a break line is skipped where a token may begin, never inside a comment or an
// as-is region. Without one, the text has ended: scanLine is empty and the line count is
// returned (told to the progress display when report is set).
std::int16_t ReadNextUsableLine(std::int16_t i, bool report) {
  if (i < 0) i = 0;
  const std::int16_t count = DocumentLineCount();
  while (i < count) {
    state.scanLine = ReadSourceLine(i);
    if (!IsBreakLine(state.scanLine)) return i;
    ++i;
  }
  if (report) ReportProgress(i);
  state.atEndOfText = true;
  state.scanLine.clear();
  return i;
}

// Moves to the next line; skipBreakLines where a token may begin there.
void NextLine(bool skipBreakLines) {
  state.atEndOfText = false;
  // The index never wraps round, however often the end of the text is read again.
  if (state.scanLineIndex < MaxLineIndex) ++state.scanLineIndex;
  if (state.scanLineIndex < DocumentLineCount()) {
    state.scanLineIndex = skipBreakLines ? ReadNextUsableLine(state.scanLineIndex, false)
                                         : ReadLineAt(state.scanLineIndex);
    ReportProgress(state.scanLineIndex);
    state.scanColumn = 1;
  } else {
    ReportProgress(state.scanLineIndex);
    state.atEndOfText = true;
    state.scanLine.clear();
  }
}

void SkipBlanks() {
  state.lineEndCrossed = false;
  const bool keepTabs = Style().KeepTabs != 0;
  while (WithinLine(state.scanColumn) && IsSkippedWhiteSpace(CharAt(state.scanColumn), keepTabs))
    Advance();
  if (state.scanColumn > LineLength()) {
    NextLine(true);
    if (!state.atEndOfText) state.lineEndCrossed = true;
  }
}

std::shared_ptr<CommentBlock> OneLineBlock(std::string line, bool aloneBefore, bool aloneAfter,
                                           std::uint8_t kind) {
  auto block = std::make_shared<CommentBlock>();
  block->TextLines.push_back(std::move(line));
  block->AloneBefore = aloneBefore;
  block->AloneAfter = aloneAfter;
  block->Kind = kind;
  return block;
}

TokenCode ScanKeptBlankLine() {
  state.scanColumn = static_cast<std::int16_t>(LineLength() + 1);
  state.pendingComment = OneLineBlock(" ", true, true, CommentBlock::KindBlankLine);
  return tk::PComment;
}

TokenCode ScanKeptTab() {
  const int column = state.scanColumn;
  Advance();
  state.pendingComment =
      OneLineBlock("\t", Trim(TextBefore(column)).empty(), Trim(TextFrom(column + 1)).empty(),
                   CommentBlock::KindComment);
  return tk::PComment;
}

TokenCode ScanWord() {
  while (WithinLine(state.scanColumn) && IsIdentifierChar(CharAt(state.scanColumn))) {
    AppendTokenChar(CharAt(state.scanColumn));
    Advance();
  }
  const TokenCode code = LookupKeyword(state.tokenText);
  return code == tk::Unknown ? tk::Identifier : code;
}

TokenCode ScanHexNumber() {
  AppendTokenChar('$');
  Advance();
  while (WithinLine(state.scanColumn) && IsHexDigit(CharAt(state.scanColumn))) {
    AppendTokenChar(CharAt(state.scanColumn));
    Advance();
  }
  return tk::NumLit;
}

// Digits, points and exponents, unvalidated; stops before ".." so that 1..9 is a range.
TokenCode ScanNumber() {
  while (WithinLine(state.scanColumn)) {
    const unsigned char c = CharAt(state.scanColumn);
    if (IsDigit(c)) {
      AppendTokenChar(c);
      Advance();
    } else if (c == '.' && WithinLine(state.scanColumn + 1) &&
               CharAt(state.scanColumn + 1) == '.') {
      break;
    } else if (c == '.') {
      AppendTokenChar(c);
      Advance();
    } else if (c == 'e' || c == 'E') {
      AppendTokenChar(c);
      Advance();
      const unsigned char sign = CharAt(state.scanColumn);
      if (sign == '+' || sign == '-') {
        AppendTokenChar(sign);
        Advance();
      }
    } else {
      break;
    }
  }
  return tk::NumLit;
}

bool AtClosingDelimiter(bool brace) {
  if (brace) return CharAt(state.scanColumn) == '}';
  return CharAt(state.scanColumn) == '*' && CharAt(state.scanColumn + 1) == ')';
}

// A brace or parenthesis comment from its opening delimiter to the first closing one,
// over as many lines as it takes; at the end of the text it ends with what it gathered.
void ScanComment(bool brace) {
  auto block = std::make_shared<CommentBlock>();
  block->Kind = CommentBlock::KindComment;
  block->AloneBefore = Trim(TextBefore(state.scanColumn)).empty();
  state.pendingComment = block;

  std::string accumulator;
  // The opening "(*" is taken whole, so that "(*)" does not close itself.
  const int opening = brace ? 1 : 2;
  for (int i = 0; i < opening; ++i) {
    accumulator += static_cast<char>(CharAt(state.scanColumn));
    Advance();
  }
  bool closed = false;
  while (!state.atEndOfText) {
    if (WithinLine(state.scanColumn) && AtClosingDelimiter(brace)) {
      closed = true;
      break;
    }
    if (state.scanColumn > LineLength()) {
      block->TextLines.push_back(accumulator);
      accumulator.clear();
      NextLine(false);  // a comment keeps every line, a break line too
      continue;
    }
    accumulator += static_cast<char>(CharAt(state.scanColumn));
    Advance();
  }
  if (closed) {
    accumulator += brace ? "}" : "*)";
    Advance(brace ? 1 : 2);
    block->AloneAfter = Trim(TextFrom(state.scanColumn)).empty();
    block->TextLines.push_back(accumulator);
  } else {
    block->AloneAfter = true;
    if (!accumulator.empty() || block->TextLines.empty()) block->TextLines.push_back(accumulator);
  }
  CheckConditionalDirective(block->TextLines.front());
}

// '^' begins a control-character literal outside type definitions when a caret letter
// and a caret follower come next.
bool CaretBeginsLiteral() {
  return !state.inTypeDefinition && BeginsCaretLiteral(TextFrom(state.scanColumn));
}

// Quoted pieces, #codes and ^letters, as written, up to the first other character.
TokenCode ScanStringLiteral() {
  const std::size_t length = StringLiteralLength(TextFrom(state.scanColumn));
  for (std::size_t i = 0; i < length; ++i)
    AppendTokenChar(CharAt(state.scanColumn + static_cast<int>(i)));
  Advance(static_cast<int>(length));
  return tk::StrLit;
}

TokenCode ScanSymbol() {
  const char c = static_cast<char>(CharAt(state.scanColumn));
  if (WithinLine(state.scanColumn + 1)) {
    const TokenCode pair = SymbolCode(c, static_cast<char>(CharAt(state.scanColumn + 1)));
    if (pair != tk::Unknown) {
      Advance(2);
      return pair;
    }
  }
  Advance();
  return SymbolCode(c);
}

bool IsCommentCode(TokenCode code) {
  return code == tk::PComment || code == tk::BComment || code == tk::HTab;
}

}  // namespace

void SetLineFirstReadHook(LineFirstReadHook hook) {
  state.lineFirstRead = hook;
}

void SetTolerateUnknown(bool tolerate) {
  state.tolerateUnknown = tolerate;
}
bool TolerateUnknown() {
  return state.tolerateUnknown;
}

void SetScanSource(const ScanSource& source) {
  state.source = source;
  SetAbortReportSources(AbortReportSources{&ScanLineIndex, &ConditionalCompilationSeen});
}

void SetInTypeDefinition(bool inside) {
  state.inTypeDefinition = inside;
}

void StartScanner() {
  // A run that aborted inside an asm body must not leave the next run tolerant.
  state.tolerateUnknown = false;
  state.parenDepth = 0;
  state.firstUnreadLine = 0;
  state.lastReported = -1;
  state.scanLineIndex = -1;
  NextLine(true);
  state.tokenText.clear();
  state.pendingComment.reset();
  state.currentToken = Token{tk::None, TextPosition{-1, -1}, 0, {}, nullptr};
  state.currentWritten = false;
  state.lookAheadToken = Token{};
  ReadLookAhead();
}

TokenCode ScanToken() {
  state.pendingComment.reset();
  state.tokenText.clear();
  SkipBlanks();
  if (state.atEndOfText) return tk::EndFile;
  if (Style().KeepBlankLines != 0 && Trim(state.scanLine).empty()) return ScanKeptBlankLine();
  if (state.lineEndCrossed) return tk::NewLine;
  const unsigned char c = CharAt(state.scanColumn);
  if (c == '\t') return ScanKeptTab();
  if (IsIdentifierStart(c)) return ScanWord();
  if (c == '$') return ScanHexNumber();
  if (IsDigit(c)) return ScanNumber();
  if (c == '{') {
    ScanComment(true);
    return tk::BComment;
  }
  if (c == '(' && CharAt(state.scanColumn + 1) == '*') {
    ScanComment(false);
    return tk::PComment;
  }
  if (c == '^' && !CaretBeginsLiteral()) {
    Advance();
    return tk::Caret;
  }
  if (IsStringPieceStart(c)) return ScanStringLiteral();
  return ScanSymbol();
}

void ReadLookAhead() {
  for (;;) {
    const TokenCode code = ScanToken();
    state.lookAheadToken = Token{code, TextPosition{state.scanColumn, state.scanLineIndex}, 0,
                                 state.tokenText, state.pendingComment};
    state.pendingComment.reset();
    if (code == tk::Unknown && !state.tolerateUnknown)
      AbortRun(AbortCode::Unknown_Token,
               "before character position " + NumberToText(state.scanColumn));
    if (!state.source.KeepComments && IsCommentCode(code)) {
      state.lookAheadToken.Comment.reset();
      continue;
    }
    return;
  }
}

void NextToken() {
  if (IsAborted() > AbortCode::Silent) {
    // The parser went on after a serious abort; nothing it produces now can be trusted.
    ShowMessageBox("Unrecoverable error -- HALT\rPlease contact Corvane Systems",
                   KindError | ButtonOK, AnswerOK);
    EndProgram(1);
  }
  state.currentToken.Comment.reset();
  state.currentToken = state.lookAheadToken;
  state.currentWritten = false;
  if (state.currentToken.Code == tk::LeftParen) ++state.parenDepth;
  if (state.currentToken.Code == tk::RightParen) --state.parenDepth;
  state.currentToken.ParenDepth = state.parenDepth;
  ReadLookAhead();
  if (Style().JoinElseIf != 0 && state.currentToken.Code == tk::Else &&
      state.lookAheadToken.Code == tk::If) {
    state.currentToken.Code = tk::ElseIf;
    ReadLookAhead();
  }
  while (state.lookAheadToken.Code == tk::NewLine) ReadLookAhead();
  const TokenCode current = state.currentToken.Code;
  const bool signMayBeUnary = current == tk::LeftParen || current == tk::LeftBracket ||
                              (current >= tk::Colon && current <= tk::LeftParenDot) ||
                              current == tk::DotDot;
  if (signMayBeUnary) {
    if (state.lookAheadToken.Code == tk::Plus) state.lookAheadToken.Code = tk::UnaryPlus;
    if (state.lookAheadToken.Code == tk::Minus) state.lookAheadToken.Code = tk::UnaryMinus;
  }
}

TokenCode PeekSignificant() {
  const Token saved = state.lookAheadToken;
  while (state.lookAheadToken.Code == tk::PComment || state.lookAheadToken.Code == tk::BComment ||
         state.lookAheadToken.Code == tk::NewLine || state.lookAheadToken.Code == tk::HTab)
    ReadLookAhead();
  const TokenCode result = state.lookAheadToken.Code;
  Reposition(saved);
  state.parenDepth = state.currentToken.ParenDepth;
  state.lookAheadToken = saved;
  return result;
}

void Reposition(const Token& token) {
  state.scanLineIndex = token.Position.Line;
  state.scanColumn = std::max<std::int16_t>(token.Position.Column, 1);
  state.parenDepth = token.ParenDepth;
  if (state.scanLineIndex >= 0 && state.scanLineIndex < DocumentLineCount()) {
    // The token stood on this line (a comment may end on a break line): it is read as it
    // stands, so that the scan goes on exactly where it was.
    state.atEndOfText = false;
    state.scanLineIndex = ReadLineAt(state.scanLineIndex);
  } else {
    state.atEndOfText = true;
    state.scanLine.clear();
  }
}

Token& CurrentToken() {
  return state.currentToken;
}
Token& LookAheadToken() {
  return state.lookAheadToken;
}
bool CurrentTokenWritten() {
  return state.currentWritten;
}
void MarkCurrentTokenWritten() {
  state.currentWritten = true;
}

std::int16_t ParenDepth() {
  return state.parenDepth;
}
void SetParenDepth(std::int16_t depth) {
  state.parenDepth = depth;
}

std::int16_t ScanLineIndex() {
  return state.scanLineIndex;
}
const std::string& ScanLine() {
  return state.scanLine;
}
std::int16_t ScanColumn() {
  return state.scanColumn;
}
bool AtEndOfText() {
  return state.atEndOfText;
}

void ContinueAtLine(std::int16_t index, std::int16_t parenDepth) {
  state.atEndOfText = false;
  state.parenDepth = parenDepth;
  state.scanColumn = 1;
  if (index < 0 || index >= DocumentLineCount()) {
    state.scanLineIndex = index;
    state.atEndOfText = true;
    state.scanLine.clear();
    return;
  }
  state.scanLineIndex = ReadNextUsableLine(index, false);
}

std::int16_t ReadRegionLine(std::int16_t index) {
  state.atEndOfText = false;
  state.scanLineIndex = ReadLineAt(index);
  if (state.atEndOfText) ReportProgress(state.scanLineIndex);
  return state.scanLineIndex;
}

}  // namespace tolmar
