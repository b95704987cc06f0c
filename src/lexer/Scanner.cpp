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

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

struct ScannerState {
  std::int16_t scanLineIndex = -1;
  // The scanned line as the document stores it (not copied: the document does not change
  // while it is scanned), or an empty text.
  const std::string* scanLine = &EmptyText();
  std::int16_t scanColumn = 1;
  bool atEndOfText = false;
  bool lineEndCrossed = false;
  // The text of the token just scanned: a slice of the scanned line, which a token's text
  // always is (a word, a number, a literal), taken at once instead of a character at a
  // time.
  std::string_view tokenText;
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

const std::string& Line() {
  return *state.scanLine;
}

void SetNoLine() {
  state.scanLine = &EmptyText();
}

int LineLength() {
  return static_cast<int>(Line().size());
}

// The character at a 1-based column of the scanned line; 0 outside it.
unsigned char CharAt(int column) {
  if (column < 1 || column > LineLength()) return 0;
  return static_cast<unsigned char>(Line()[static_cast<std::size_t>(column - 1)]);
}

bool WithinLine(int column) {
  return column >= 1 && column <= LineLength();
}

void Advance(int count = 1) {
  state.scanColumn = static_cast<std::int16_t>(state.scanColumn + count);
}

// The characters of the scanned line before / from a 1-based column.
std::string_view TextBefore(int column) {
  const int n = std::clamp(column - 1, 0, LineLength());
  return std::string_view(Line()).substr(0, static_cast<std::size_t>(n));
}
std::string_view TextFrom(int column) {
  const int n = std::clamp(column - 1, 0, LineLength());
  return std::string_view(Line()).substr(static_cast<std::size_t>(n));
}

bool OnlyBlanks(std::string_view text) {
  return TrimmedView(text).empty();
}

// The token's text: the characters from column start up to the scan column, at most the
// 255 characters of a string. Both columns lie within the line or just past its end (the
// token was scanned there).
void TakeTokenText(int start) {
  const auto length = static_cast<std::size_t>(state.scanColumn - start);
  state.tokenText =
      std::string_view(Line().data() + (start - 1), std::min(length, MaxStringLength));
}

// Advances over the characters of the scanned line for which test holds.
template <typename Test>
void AdvanceWhile(Test test) {
  const std::string& line = Line();
  std::size_t i = static_cast<std::size_t>(std::max(state.scanColumn - 1, 0));
  const std::size_t start = i;
  while (i < line.size() && test(static_cast<unsigned char>(line[i]))) ++i;
  Advance(static_cast<int>(i - start));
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
const std::string& ReadSourceLine(std::int16_t i) {
  if (i >= DocumentLineCount()) {
    ReportProgress(i);
    return EmptyText();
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
    state.scanLine = &ReadSourceLine(i);
    return i;
  }
  state.atEndOfText = true;
  SetNoLine();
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
    state.scanLine = &ReadSourceLine(i);
    if (!IsBreakLine(Line())) return i;
    ++i;
  }
  if (report) ReportProgress(i);
  state.atEndOfText = true;
  SetNoLine();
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
    SetNoLine();
  }
}

void SkipBlanks() {
  state.lineEndCrossed = false;
  const bool keepTabs = Style().KeepTabs != 0;
  AdvanceWhile([keepTabs](unsigned char c) { return IsSkippedWhiteSpace(c, keepTabs); });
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
  state.pendingComment = OneLineBlock("\t", OnlyBlanks(TextBefore(column)),
                                      OnlyBlanks(TextFrom(column + 1)), CommentBlock::KindComment);
  return tk::PComment;
}

TokenCode ScanWord() {
  const int start = state.scanColumn;
  AdvanceWhile(IsIdentifierChar);
  TakeTokenText(start);
  const TokenCode code = LookupKeyword(state.tokenText);
  return code == tk::Unknown ? tk::Identifier : code;
}

TokenCode ScanHexNumber() {
  const int start = state.scanColumn;
  Advance();  // the '$'
  AdvanceWhile(IsHexDigit);
  TakeTokenText(start);
  return tk::NumLit;
}

// Digits, points and exponents, unvalidated; stops before ".." so that 1..9 is a range.
TokenCode ScanNumber() {
  const int start = state.scanColumn;
  while (WithinLine(state.scanColumn)) {
    const unsigned char c = CharAt(state.scanColumn);
    if (IsDigit(c)) {
      Advance();
    } else if (c == '.' && WithinLine(state.scanColumn + 1) &&
               CharAt(state.scanColumn + 1) == '.') {
      break;
    } else if (c == '.') {
      Advance();
    } else if (c == 'e' || c == 'E') {
      Advance();
      const unsigned char sign = CharAt(state.scanColumn);
      if (sign == '+' || sign == '-') Advance();
    } else {
      break;
    }
  }
  TakeTokenText(start);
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
  block->AloneBefore = OnlyBlanks(TextBefore(state.scanColumn));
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
    block->AloneAfter = OnlyBlanks(TextFrom(state.scanColumn));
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
  const int start = state.scanColumn;
  Advance(static_cast<int>(StringLiteralLength(TextFrom(state.scanColumn))));
  TakeTokenText(start);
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
  state.tokenText = {};
  state.pendingComment.reset();
  state.currentToken = Token{tk::None, TextPosition{-1, -1}, 0, {}, nullptr};
  state.currentWritten = false;
  state.lookAheadToken = Token{};
  ReadLookAhead();
}

TokenCode ScanToken() {
  state.pendingComment.reset();
  state.tokenText = {};
  SkipBlanks();
  if (state.atEndOfText) return tk::EndFile;
  if (Style().KeepBlankLines != 0 && OnlyBlanks(Line())) return ScanKeptBlankLine();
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
    Token& token = state.lookAheadToken;
    token.Code = code;
    token.Position = TextPosition{state.scanColumn, state.scanLineIndex};
    token.ParenDepth = 0;
    token.Text = state.tokenText;
    token.Comment = std::move(state.pendingComment);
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
  // Moved: ReadLookAhead fills the whole look-ahead again right after.
  state.currentToken = std::move(state.lookAheadToken);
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
    SetNoLine();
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
  return Line();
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
    SetNoLine();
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
