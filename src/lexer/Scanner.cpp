// The scanner's state and the two-token window over a document's lines.
#include "lexer/Scanner.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "core/Abort.h"
#include "core/CharacterClasses.h"
#include "core/StringHelpers.h"
#include "document/TextDocument.h"
#include "lexer/ConditionalCheck.h"
#include "lexer/KeywordTable.h"
#include "lexer/StringLiteral.h"
#include "platform/ProgressDisplay.h"
#include "style/StyleBreakLine.h"
#include "style/StyleSettings.h"

namespace tolmar {

namespace {

// An empty line, with the NUL past its end that every line has.
std::string_view EmptyText() {
  return "";
}

struct ScannerState {
  std::int16_t scanLineIndex = -1;
  // The scanned line as the document stores it (not copied: the document does not change
  // while it is scanned), or an empty text.
  std::string_view scanLine = EmptyText();
  std::int16_t scanColumn = 1;
  bool atEndOfText = false;
  std::int16_t parenDepth = 0;
  bool tolerateUnknown = false;
  Token currentToken;
  // Filled in place as it is scanned: a token's text and comment are stored once, where they
  // stay, instead of being handed on through fields of their own (a copy the processor
  // waits for, read right after it was written in other pieces).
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

std::string_view Line() {
  return state.scanLine;
}

void SetNoLine() {
  state.scanLine = EmptyText();
}

int LineLength() {
  return static_cast<int>(Line().size());
}

void Advance(int count = 1) {
  state.scanColumn = static_cast<std::int16_t>(state.scanColumn + count);
}

// The characters of the scanned line before / from a 1-based column.
std::string_view TextBefore(int column) {
  const int n = std::clamp(column - 1, 0, LineLength());
  return Line().substr(0, static_cast<std::size_t>(n));
}
std::string_view TextFrom(int column) {
  const int n = std::clamp(column - 1, 0, LineLength());
  return Line().substr(static_cast<std::size_t>(n));
}

bool OnlyBlanks(std::string_view text) {
  return TrimmedView(text).empty();
}

// The scanned line's characters from the scan column on, for the scans of blanks, words,
// numbers, literals and symbols: they step a pointer, handed from one to the next, and write
// the column once when they end, instead of reading and writing it (and testing it against
// the line's length) at every character. A document's line has a NUL just past its end,
// which no class these loops take holds: they stop at the end of the line without testing
// for it.
const char* ScanPointer() {
  return Line().data() + (state.scanColumn - 1);
}
// The pointer just past the scanned line's last character.
const char* LineEnd() {
  return Line().data() + Line().size();
}
// Moves the scan column to the character at next, within the scanned line or just past it.
void AdvanceTo(const char* next) {
  state.scanColumn = static_cast<std::int16_t>(next - Line().data() + 1);
}

// Takes the characters from start up to next as the token's text (at most the 255
// characters of a string), a slice of the line, and moves the scan column past them.
std::string_view TakeTokenText(const char* start, const char* next) {
  const auto length = static_cast<std::size_t>(next - start);
  const std::string_view text(start, std::min(length, MaxStringLength));
  state.lookAheadToken.Text = text;
  AdvanceTo(next);
  return text;
}

// Tells the progress display how far the scan has come. A line read again after a
// Reposition is not reported again, so the display moves on once per line.
void ReportProgress(std::int16_t index) {
  if (index <= state.lastReported) return;
  state.lastReported = index;
  Progress(index);
}

// The stored text of line i (0 <= i < the line count). Inline in the reads of a line
// below, as the next: at every line end the calls from one to the next took about a third
// of what moving to the next line took.
[[gnu::always_inline]] inline std::string_view ReadSourceLine(std::int16_t i) {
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
  SetNoLine();
  return i;
}

// Reads the first line from i on that is no break line into scanLine and returns its
// index: a break line is skipped where a token may begin, never inside a comment or an
// as-is region. Without one, the text has ended: scanLine is empty and the line count is
// returned.
[[gnu::always_inline]] inline std::int16_t ReadNextUsableLine(std::int16_t i) {
  if (i < 0) i = 0;
  const std::int16_t count = DocumentLineCount();
  while (i < count) {
    state.scanLine = ReadSourceLine(i);
    if (!IsBreakLine(Line())) return i;
    ++i;
  }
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
    state.scanLineIndex =
        skipBreakLines ? ReadNextUsableLine(state.scanLineIndex) : ReadLineAt(state.scanLineIndex);
    ReportProgress(state.scanLineIndex);
    state.scanColumn = 1;
  } else {
    ReportProgress(state.scanLineIndex);
    state.atEndOfText = true;
    SetNoLine();
  }
}

// Passes over blanks (and tabs unless kept) up to the next character of the line and
// returns its place. At the end of the line it moves to the next usable one and returns
// nullptr: a line end has been crossed, unless the text has ended there.
const char* SkipBlanks() {
  if (state.scanColumn <= LineLength()) {
    const char* next = ScanPointer();
    const bool keepTabs = Style().KeepTabs != 0;
    while (*next == ' ' || (*next == '\t' && !keepTabs)) ++next;
    AdvanceTo(next);
    if (next != LineEnd()) return next;
  }
  NextLine(true);
  return nullptr;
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

// The rarer tokens are scanned out of line, which keeps the usual scan small.
[[gnu::noinline]] TokenCode ScanKeptBlankLine() {
  state.scanColumn = static_cast<std::int16_t>(LineLength() + 1);
  state.lookAheadToken.Comment = OneLineBlock(" ", true, true, CommentBlock::KindBlankLine);
  return tk::PComment;
}

[[gnu::noinline]] TokenCode ScanKeptTab() {
  const int column = state.scanColumn;
  Advance();
  state.lookAheadToken.Comment =
      OneLineBlock("\t", OnlyBlanks(TextBefore(column)), OnlyBlanks(TextFrom(column + 1)),
                   CommentBlock::KindComment);
  return tk::PComment;
}

// The scans below begin at the token's first character, start.
TokenCode ScanWord(const char* start) {
  const char* next = start + 1;
  while (IsIdentifierChar(static_cast<unsigned char>(*next))) ++next;
  // A word holds no symbol: only the reserved words and directives are looked up, inline.
  const TokenCode code = LookupWord(TakeTokenText(start, next));
  return code == tk::Unknown ? tk::Identifier : code;
}

[[gnu::noinline]] TokenCode ScanHexNumber(const char* start) {
  const char* next = start + 1;  // past the '$'
  while (IsHexDigit(static_cast<unsigned char>(*next))) ++next;
  TakeTokenText(start, next);
  return tk::NumLit;
}

// Digits, points and exponents, unvalidated; stops before ".." so that 1..9 is a range.
[[gnu::noinline]] TokenCode ScanNumber(const char* start) {
  const char* next = start;
  for (;;) {
    const char c = *next;
    if (IsDigit(static_cast<unsigned char>(c))) {
      ++next;
    } else if (c == '.') {
      if (next[1] == '.') break;  // next[1] is at most the NUL past the line
      ++next;
    } else if (c == 'e' || c == 'E') {
      ++next;
      if (*next == '+' || *next == '-') ++next;
    } else {
      break;
    }
  }
  TakeTokenText(start, next);
  return tk::NumLit;
}

// A brace or parenthesis comment from its opening delimiter to the first closing one,
// over as many lines as it takes; at the end of the text it ends with what it gathered.
// Each line's part is taken at once, up to the closing delimiter or the end of the line.
void ScanComment(bool brace) {
  auto block = std::make_shared<CommentBlock>();
  block->Kind = CommentBlock::KindComment;
  block->AloneBefore = OnlyBlanks(TextBefore(state.scanColumn));
  state.lookAheadToken.Comment = block;

  // The opening "(*" is taken whole, so that "(*)" does not close itself.
  const int opening = brace ? 1 : 2;
  std::string accumulator(TextFrom(state.scanColumn).substr(0, opening));
  Advance(opening);
  const std::string_view closing = brace ? "}" : "*)";
  bool closed = false;
  while (!state.atEndOfText) {
    const std::string_view rest = TextFrom(state.scanColumn);
    const std::size_t end = rest.find(closing);
    if (end != std::string_view::npos) {
      accumulator += rest.substr(0, end);
      Advance(static_cast<int>(end));
      closed = true;
      break;
    }
    accumulator += rest;
    state.scanColumn = static_cast<std::int16_t>(LineLength() + 1);
    block->TextLines.push_back(std::move(accumulator));
    accumulator.clear();
    NextLine(false);  // a comment keeps every line, a break line too
  }
  if (closed) {
    accumulator += closing;
    Advance(static_cast<int>(closing.size()));
    block->AloneAfter = OnlyBlanks(TextFrom(state.scanColumn));
    block->TextLines.push_back(std::move(accumulator));
  } else {
    block->AloneAfter = true;
    if (!accumulator.empty() || block->TextLines.empty())
      block->TextLines.push_back(std::move(accumulator));
  }
  CheckConditionalDirective(block->TextLines.front());
}

// '^' begins a control-character literal outside type definitions when a caret letter
// and a caret follower come next.
bool CaretBeginsLiteral() {
  return !state.inTypeDefinition && BeginsCaretLiteral(TextFrom(state.scanColumn));
}

// Quoted pieces, #codes and ^letters, as written, up to the first other character.
TokenCode ScanStringLiteral(const char* start) {
  TakeTokenText(start, start + StringLiteralLength(std::string_view(start, LineEnd())));
  return tk::StrLit;
}

// A symbol of two characters where one begins here, otherwise of one (or unknown). The
// character after the first is at most the NUL past the line, which ends no symbol.
TokenCode ScanSymbol(const char* at) {
  const TokenCode pair = SymbolCode(at[0], at[1]);
  if (pair != tk::Unknown) {
    AdvanceTo(at + 2);
    return pair;
  }
  AdvanceTo(at + 1);
  return SymbolCode(at[0]);
}

// What a token's first character begins, looked up once per token instead of a chain of
// tests; every other character is a symbol's (or unknown, which the symbol scan tells).
enum class TokenStart : std::uint8_t {
  Symbol,
  Word,
  Digit,
  Dollar,       // a hexadecimal number
  Tab,          // a kept tab (a tab that is not kept was skipped as a blank)
  Brace,        // a brace comment
  Parenthesis,  // a parenthesis comment, or the symbol
  Caret,        // a caret literal, or the symbol
  StringPiece,  // a quote or '#'
};
constexpr std::array<TokenStart, 256> TokenStarts = [] {
  std::array<TokenStart, 256> starts{};
  starts.fill(TokenStart::Symbol);
  for (int c = 0; c < 256; ++c) {
    const auto u = static_cast<unsigned char>(c);
    if (IsIdentifierStart(u)) starts[u] = TokenStart::Word;
    if (IsDigit(u)) starts[u] = TokenStart::Digit;
    if (IsStringPieceStart(u)) starts[u] = TokenStart::StringPiece;
  }
  starts['$'] = TokenStart::Dollar;
  starts['\t'] = TokenStart::Tab;
  starts['{'] = TokenStart::Brace;
  starts['('] = TokenStart::Parenthesis;
  starts['^'] = TokenStart::Caret;
  return starts;
}();

bool IsCommentCode(TokenCode code) {
  return code == tk::PComment || code == tk::BComment || code == tk::HTab;
}

// The rare ends of a scan, out of the way of the usual one.
[[gnu::cold, gnu::noinline]] void AbortAtUnknownCharacter() {
  AbortRun(AbortCode::Unknown_Token, "before character position " + NumberToText(state.scanColumn));
}
[[gnu::cold, gnu::noinline]] void HaltAfterSeriousAbort() {
  // The parser went on after a serious abort; nothing it produces now can be trusted.
  ShowMessageBox("Unrecoverable error -- HALT\rPlease contact Corvane Systems",
                 KindError | ButtonOK, AnswerOK);
  EndProgram(1);
}

// Scans one token at the scan position into the look-ahead's text and comment (both empty
// when it begins) and returns its code.
TokenCode ScanToken() {
  const char* at = SkipBlanks();
  if (at == nullptr) {
    if (state.atEndOfText) return tk::EndFile;
    if (Style().KeepBlankLines != 0 && OnlyBlanks(Line())) return ScanKeptBlankLine();
    return tk::NewLine;
  }
  // A character of the line that is no blank: the line is no kept blank line. Words and
  // symbols, most tokens, are told by two tests instead of a jump through a table, which the
  // processor foresees less well.
  const TokenStart start = TokenStarts[static_cast<unsigned char>(*at)];
  if (start == TokenStart::Word) return ScanWord(at);
  if (start == TokenStart::Symbol) return ScanSymbol(at);
  switch (start) {
    case TokenStart::Word:
      return ScanWord(at);
    case TokenStart::Digit:
      return ScanNumber(at);
    case TokenStart::Symbol:
      return ScanSymbol(at);
    case TokenStart::Tab:
      return ScanKeptTab();
    case TokenStart::Dollar:
      return ScanHexNumber(at);
    case TokenStart::Brace:
      ScanComment(true);
      return tk::BComment;
    case TokenStart::Parenthesis:
      if (at[1] != '*') return ScanSymbol(at);  // at[1] is at most the NUL past the line
      ScanComment(false);
      return tk::PComment;
    case TokenStart::Caret:
      if (CaretBeginsLiteral()) return ScanStringLiteral(at);
      Advance();
      return tk::Caret;
    case TokenStart::StringPiece:
      return ScanStringLiteral(at);
  }
  return ScanSymbol(at);
}

// Scans one token into the look-ahead; passes over line ends when pastLineEnds is set (the
// token window never shows them), as reading the look-ahead again at each would. Inline in
// its callers: a call of its own per token cost as much as the scan of a symbol.
[[gnu::always_inline]] inline void FillLookAhead(bool pastLineEnds) {
  for (;;) {
    Token& token = state.lookAheadToken;
    token.Text = {};
    // The old current token's comment, or the comment of a look-ahead read again (a peek, a
    // skip); tested first, as most tokens have none.
    if (token.Comment) token.Comment.reset();
    TokenCode code;
    do {
      code = ScanToken();
    } while (pastLineEnds && code == tk::NewLine);  // a line end sets nothing
    token.Code = code;
    token.Position = TextPosition{state.scanColumn, state.scanLineIndex};
    token.ParenDepth = 0;
    if (code == tk::Unknown && !state.tolerateUnknown) AbortAtUnknownCharacter();
    if (!state.source.KeepComments && IsCommentCode(code)) {
      token.Comment.reset();
      continue;
    }
    return;
  }
}

// How a token changes the parenthesis depth when it becomes current: one look into a table
// per token instead of two tests.
constexpr std::array<std::int8_t, 256> ParenDepthChange = [] {
  std::array<std::int8_t, 256> change{};
  change[tk::LeftParen] = 1;
  change[tk::RightParen] = -1;
  return change;
}();

// The codes after which a sign is unary: an opening parenthesis or bracket, an operator, a
// separator, an assignment or a range. One look into a table per token.
constexpr std::array<bool, 256> SignMayBeUnaryAfter = [] {
  std::array<bool, 256> after{};
  after[tk::LeftParen] = true;
  after[tk::LeftBracket] = true;
  for (int code = tk::Colon; code <= tk::LeftParenDot; ++code) after[code] = true;
  after[tk::DotDot] = true;
  return after;
}();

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
  state.currentToken = Token{tk::None, TextPosition{-1, -1}, 0, {}, nullptr};
  state.currentWritten = false;
  state.lookAheadToken = Token{};
  ReadLookAhead();
}

void ReadLookAhead() {
  FillLookAhead(false);
}

namespace {

// The look-ahead after an "else" that may be joined with an "if" after it: read with the line
// end kept, since a line end between the two keeps them apart; the line ends are passed over
// afterwards. Out of the way of the usual read.
[[gnu::noinline]] void ReadLookAheadAfterElse() {
  ReadLookAhead();
  if (state.lookAheadToken.Code == tk::If) {
    state.currentToken.Code = tk::ElseIf;
    ReadLookAhead();
  }
  while (state.lookAheadToken.Code == tk::NewLine) ReadLookAhead();
}

// NextToken's work, inline in NextToken and in the loop of NextTokenUntil, which a verbatim
// copy runs over a whole interface part.
[[gnu::always_inline]] inline void MoveWindow() {
  if (IsAborted() > AbortCode::Silent) HaltAfterSeriousAbort();
  Token& current = state.currentToken;
  Token& next = state.lookAheadToken;
  // The look-ahead is filled whole again right after; it takes the old current token's
  // comment over, to release it.
  current.Code = next.Code;
  current.Position = next.Position;
  current.Text = next.Text;
  current.Comment.swap(next.Comment);
  state.currentWritten = false;
  state.parenDepth = static_cast<std::int16_t>(state.parenDepth + ParenDepthChange[current.Code]);
  current.ParenDepth = state.parenDepth;
  // The line ends after the look-ahead are passed over while it is read.
  if (current.Code == tk::Else && Style().JoinElseIf != 0) {
    ReadLookAheadAfterElse();
  } else {
    FillLookAhead(true);
  }
  if (SignMayBeUnaryAfter[current.Code]) {
    if (next.Code == tk::Plus) next.Code = tk::UnaryPlus;
    if (next.Code == tk::Minus) next.Code = tk::UnaryMinus;
  }
}

}  // namespace

void NextToken() {
  MoveWindow();
}

void NextTokenUntil(TokenCode stop) {
  while (IsAborted() == AbortCode::No && state.lookAheadToken.Code != stop &&
         state.lookAheadToken.Code != tk::EndFile) {
    MoveWindow();
  }
}

TokenCode PeekSignificant() {
  const auto passedOver = [](TokenCode code) {
    return code == tk::PComment || code == tk::BComment || code == tk::NewLine || code == tk::HTab;
  };
  const Token& next = state.lookAheadToken;
  if (!passedOver(next.Code) &&
      next.Position == TextPosition{state.scanColumn, state.scanLineIndex}) {
    // Nothing to read past, and the scan stands where the look-ahead's scan left it (the
    // line, the column, and so the scanned line and the end of the text): going back there
    // changes nothing but the parenthesis depth, which is the current token's.
    state.parenDepth = state.currentToken.ParenDepth;
    return next.Code;
  }
  const Token saved = state.lookAheadToken;
  while (passedOver(state.lookAheadToken.Code)) ReadLookAhead();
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
std::string_view ScanLine() {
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
  state.scanLineIndex = ReadNextUsableLine(index);
}

std::int16_t ReadRegionLine(std::int16_t index) {
  state.atEndOfText = false;
  state.scanLineIndex = ReadLineAt(index);
  if (state.atEndOfText) ReportProgress(state.scanLineIndex);
  return state.scanLineIndex;
}

}  // namespace tolmar
