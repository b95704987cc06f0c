// Writing the current token with the blanks, line breaks and padding the style asks for.
#include "formatter/TokenOutput.h"

#include <array>
#include <string>
#include <string_view>

#include "core/Abort.h"
#include "core/CharacterClasses.h"
#include "formatter/Capitalization.h"
#include "formatter/CommentWriter.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserState.h"
#include "formatter/TokenLayout.h"
#include "lexer/Scanner.h"
#include "lexer/StringLiteral.h"
#include "style/StyleSettings.h"

namespace tolmar {

namespace {

// The room of a vocabulary entry.
constexpr std::size_t MaxVocabularyText = 20;

bool Writing() {
  return RunMode() == ParseMode::Reformat && IsAborted() == AbortCode::No;
}

// A directive taken as an identifier: its vocabulary entry itself is recased, and keeps
// that case for later runs.
void RecaseDirective(TokenCode code) {
  std::string& text = MutableTokenText(code);
  CapitalizeIdentifier(text);
  if (text.size() > MaxVocabularyText) text.resize(MaxVocabularyText);
}

// How a token of each code reaches the line.
enum class TextKind : std::uint8_t {
  None,        // writes nothing: None, Unknown, EndFile, HTab
  Identifier,  // recased
  Source,      // its source text as it stands: blanks, literals, numbers
  Comment,     // a comment, kept tab or kept blank line
  LineEnd,     // ends the line
  Vocabulary,  // its vocabulary text alone: most reserved words, symbols, the word-like codes
  // Its vocabulary text and an align mark where continuation lines may align after it:
  // '(' ':' '=' ':='.
  AligningVocabulary,
  // Its vocabulary text with a mark or padding: 'and' and 'or' mark a preferred break before
  // them, and 'destructor' 'procedure' 'function' may be padded after.
  MarkedVocabulary,
  Directive,  // its vocabulary text, recased first unless directives are reserved
};

constexpr bool IsMarkedVocabulary(TokenCode code) {
  return code == tk::And || code == tk::Or || PaddedToken(code);
}

constexpr TextKind KindOfText(TokenCode code) {
  if (code == tk::Identifier) return TextKind::Identifier;
  if (code == tk::Blank || code == tk::StrLit || code == tk::NumLit) return TextKind::Source;
  if (code == tk::PComment || code == tk::BComment) return TextKind::Comment;
  if (code == tk::NewLine) return TextKind::LineEnd;
  if ((code >= tk::Enumerated && code <= tk::UnaryMinus) ||
      (code >= tk::EndDot && code <= tk::LastReserved) ||
      (code >= tk::FirstSymbol && code <= tk::LastSymbol))
    return AlignsNextToken(code)     ? TextKind::AligningVocabulary
           : IsMarkedVocabulary(code) ? TextKind::MarkedVocabulary
                                      : TextKind::Vocabulary;
  if (IsDirective(code)) return TextKind::Directive;
  return TextKind::None;
}

// KindOfText for every value of TokenCode, so that a token's kind is one load.
constexpr std::array<TextKind, 256> MakeTextKinds() {
  std::array<TextKind, 256> kinds{};
  for (int code = 0; code < 256; ++code) kinds[code] = KindOfText(static_cast<TokenCode>(code));
  return kinds;
}

constexpr std::array<TextKind, 256> TextKinds = MakeTextKinds();

// Every code with a mark or padding is vocabulary, so that its mark or padding is written.
constexpr bool MarksAreVocabulary() {
  for (int value = 0; value < 256; ++value) {
    const auto code = static_cast<TokenCode>(value);
    if (AlignsNextToken(code) && TextKinds[value] != TextKind::AligningVocabulary) return false;
    if (IsMarkedVocabulary(code) && TextKinds[value] != TextKind::MarkedVocabulary) return false;
  }
  return true;
}
static_assert(MarksAreVocabulary());

// The text of the kinds other than vocabulary, aligning vocabulary and identifiers, whose
// paths write theirs themselves.
inline void WriteOtherText(const Token& token, TextKind textKind) {
  const TokenCode code = token.Code;
  std::string_view text;
  TokenCode kind = code;
  switch (textKind) {
    case TextKind::MarkedVocabulary:
      if (code == tk::And || code == tk::Or) MarkPreferredBreak();
      text = TokenText(code);
      break;
    case TextKind::Source:
      text = token.Text;
      kind = tk::StrLit;
      break;
    case TextKind::Directive:
      if (!Style().ReserveDirectives) {
        RecaseDirective(code);
        if (!Writing()) return;  // the recasing may abort the run, as an identifier's may
      }
      text = TokenText(code);
      break;
    case TextKind::Comment:
      if (token.Comment) WriteComment(*token.Comment);
      return;
    case TextKind::LineEnd:
      FlushLine(Parser().IndentLevel);
      return;
    case TextKind::None:
    case TextKind::Identifier:
    case TextKind::Vocabulary:
    case TextKind::AligningVocabulary:
      return;  // nothing, or written by the caller
  }
  // One place for the appended texts, so that the append's inline path is here once. The
  // output writes (the caller knows it, and only a directive's recasing above can stop it),
  // and no kind here is a tab: AppendText without those tests.
  AppendPieceWhileWriting(AppendedPiece(text), kind);
}

constexpr int SymbolCount = tk::LastSymbol - tk::FirstSymbol + 1;
using SymbolPairs = std::array<std::array<bool, SymbolCount>, SymbolCount>;

// Two symbols written together that would read back as another symbol ('.' '.' as '..')
// or as the start of a comment ('(' '*'), for every pair: the symbols' texts never change.
// Out of line: made once, and inlined where the pairs are read, its texts cost that path a
// frame of its own for every token.
[[gnu::noinline]] SymbolPairs FindJoiningSymbols() {
  SymbolPairs joins{};
  for (int a = tk::FirstSymbol; a <= tk::LastSymbol; ++a) {
    for (int b = tk::FirstSymbol; b <= tk::LastSymbol; ++b) {
      const auto current = static_cast<TokenCode>(a);
      const auto next = static_cast<TokenCode>(b);
      joins[a - tk::FirstSymbol][b - tk::FirstSymbol] =
          (current == tk::LeftParen && next == tk::Star) ||
          IsSymbol(LookupKeyword(TokenText(current) + TokenText(next).front()));
    }
  }
  return joins;
}

// Both are symbols.
bool SymbolsJoin(TokenCode current, TokenCode lookAhead) {
  static const SymbolPairs joins = FindJoiningSymbols();
  return joins[current - tk::FirstSymbol][lookAhead - tk::FirstSymbol];
}

// The text that writing the token puts on the line (a comment's first line); empty when it
// writes none.
std::string_view WrittenText(const Token& token) {
  std::string_view text;
  switch (token.Code) {
    case tk::None:
    case tk::Unknown:
    case tk::EndFile:
    case tk::NewLine:
    case tk::HTab:
      break;
    case tk::Blank:
    case tk::Identifier:
    case tk::StrLit:
    case tk::NumLit:
      text = token.Text;
      break;
    case tk::PComment:
    case tk::BComment:
      if (token.Comment && !token.Comment->TextLines.empty()) text = token.Comment->TextLines[0];
      break;
    default:
      text = TokenText(token.Code);
      break;
  }
  return text;
}

// The first character that writing the token puts on the line; 0 when it writes none.
unsigned char FirstWrittenChar(const Token& token) {
  const std::string_view text = WrittenText(token);
  return text.empty() ? 0 : static_cast<unsigned char>(text.front());
}

// Whether a literal with the character next written right after it would read back as
// other tokens: next would continue the literal (another piece, a caret, more digits of a
// character code: 'a' 'b' as 'a''b', ^M ^ as ^M^, #1 2 as #12, # D as #D), or a lone ^X
// that then no longer reads as a literal would give its letter to a name (^M x as ^ Mx;
// before a symbol it reads as ^ and M, which stand for the same text). Anything else reads
// back the same and is written together as the spacing rules say ('K'index, #def ine as
// #define). Out of line (it builds a text), as CaretSymbolTakesIn.
[[gnu::noinline]] bool LiteralTakesIn(std::string_view literal, unsigned char next) {
  if (next == 0) return false;
  std::string joined(literal);
  joined += static_cast<char>(next);
  if (!literal.empty() && literal.front() == '^' && !BeginsCaretLiteral(joined) &&
      IsIdentifierChar(next))
    return true;
  return StringLiteralLength(joined) != literal.size();
}

// Whether a caret symbol and the start of lookAhead's text would read back as a literal
// beginning with a caret (^ and the literal ^^ before ')' as ^^^)). Out of line (it builds
// a text), so that the usual token's path keeps no frame for it.
[[gnu::noinline]] bool CaretSymbolTakesIn(const Token& lookAhead) {
  const std::string_view next = WrittenText(lookAhead);
  return next.size() >= 2 && BeginsCaretLiteral(std::string("^") += next.substr(0, 2));
}

// Whether carets written as pointer symbols would read back, together with what follows
// them, as one literal that takes in more than a caret and a letter each: the line written
// so far ends in a caret and a caret letter (^M, as a caret symbol and a name or symbol of
// one character, or a literal's last piece) and the next character would start a string
// piece (^ M ^ as ^M^, ^ ^ ^ erd as ^^^e rd, ^ M 'a' as ^M'a'), or a caret symbol comes
// right before a caret letter and the character that lets a caret begin a literal (^ and
// the literal ^^ before ')' as ^^^)). After a blank the caret and its letter read as ^M,
// which stands for the same two tokens, or the caret reads as a caret.
bool CaretTakesIn(const Token& current, const Token& lookAhead) {
  if (current.Code == tk::Caret && CaretSymbolTakesIn(lookAhead)) return true;
  const std::string_view line = PendingLine();
  if (line.size() < 2 || line[line.size() - 2] != '^' ||
      !IsCaretLetter(static_cast<unsigned char>(line.back())))
    return false;
  return IsStringPieceStart(FirstWrittenChar(lookAhead));
}

// Whether a literal, two symbols or carets need a blank between the token and the next, by
// their texts (between: BitsBetween of the two). Out of line: it builds texts, and few tokens
// need it (TextsMayJoin).
[[gnu::noinline]] bool TextsNeedBlank(const Token& current, const Token& lookAhead,
                                      TokenLayout::Bits between) {
  return (current.Code == tk::StrLit &&
          LiteralTakesIn(current.Text, FirstWrittenChar(lookAhead))) ||
         ((between & TokenLayout::Symbol) && SymbolsJoin(current.Code, lookAhead.Code)) ||
         CaretTakesIn(current, lookAhead);
}

// False when TextsNeedBlank is false for certain, from the codes and the line's end alone:
// the token is no literal, the two are not both symbols, and no caret is at hand (the token
// is no caret, and the line does not end in a caret and one character).
inline bool TextsMayJoin(TokenCode code, TokenLayout::Bits between) {
  if (code == tk::StrLit || code == tk::Caret || (between & TokenLayout::Symbol)) return true;
  const std::string_view line = PendingLine();
  return line.size() >= 2 && line[line.size() - 2] == '^';
}

// What the codes of a token and the next ask for between them (between: BitsBetween of the
// two), before their texts are looked at.
enum class CodesSpacing : std::uint8_t {
  LineBreak,  // the style breaks the line here (outside parentheses and declaration lists)
  Blank,      // the style's spacing, or two word-like tokens
  ByTexts,    // a blank only where the texts need one (TextsNeedBlank, a number before '.')
};

inline CodesSpacing SpacingOfCodes(TokenLayout::Bits between, std::int16_t parenDepth) {
  if ((between & TokenLayout::BreaksAfter) && parenDepth <= 0 && !Parser().InDeclarationList)
    return CodesSpacing::LineBreak;
  if (between & (TokenLayout::SpacedAfter | TokenLayout::WordLike)) return CodesSpacing::Blank;
  return CodesSpacing::ByTexts;
}

// Whether the texts need a blank where the codes ask for none: a number takes a full stop
// after it into itself (3 . as 3.); a literal, two symbols and carets (TextsNeedBlank).
inline bool TextsAskBlank(const Token& current, const Token& lookAhead,
                          TokenLayout::Bits between) {
  if (current.Code == tk::NumLit && lookAhead.Code == tk::Period) return true;
  return TextsMayJoin(current.Code, between) && TextsNeedBlank(current, lookAhead, between);
}

// The line break or blank the style asks for between a token that is no literal and
// lookAhead. Always inline: each of the token's paths has it, and the compiler made a call of
// it otherwise.
[[gnu::always_inline]] inline void WriteSpacing(const Token& token, const Token& lookAhead,
                                             std::int16_t parenDepth) {
  const TokenLayout& layout = CurrentTokenLayout();
  const TokenLayout::Bits between = BitsBetween(layout[token.Code], layout[lookAhead.Code]);
  switch (SpacingOfCodes(between, parenDepth)) {
    case CodesSpacing::LineBreak:
      FlushLine(Parser().IndentLevel);
      return;
    case CodesSpacing::Blank:
      BlankLine();
      return;
    case CodesSpacing::ByTexts:
      if (TextsAskBlank(token, lookAhead, between)) BlankLine();
      return;
  }
}

// A token that sets no align mark (plain vocabulary, an identifier), its text given, and then
// WriteSpacing; a blank the codes ask for goes into the same append as the text.
[[gnu::always_inline]] inline void WriteUnmarkedToken(const Token& token, std::string_view text,
                                                      const Token& lookAhead,
                                                      std::int16_t parenDepth) {
  const TokenLayout& layout = CurrentTokenLayout();
  const TokenLayout::Bits between = BitsBetween(layout[token.Code], layout[lookAhead.Code]);
  const CodesSpacing spacing = SpacingOfCodes(between, parenDepth);
  if (spacing == CodesSpacing::Blank) {
    AppendUnmarkedTextAndBlank(text);
    return;
  }
  AppendUnmarkedText(text);
  if (spacing == CodesSpacing::LineBreak) {
    FlushLine(Parser().IndentLevel);
  } else if (TextsAskBlank(token, lookAhead, between)) {
    BlankLine();
  }
}

// What follows the token before lookAhead: a line break or a blank as the style asks.
inline void WriteFollower(const Token& token, const Token& lookAhead, std::int16_t parenDepth) {
  if (token.Code == tk::StrLit && LiteralEndsItsLine(token.Text)) {
    // The literal ends with its line: whatever followed on the same output line would read
    // back as part of the string, or would cut its last caret off.
    FlushLine(Parser().IndentLevel);
  } else {
    WriteSpacing(token, lookAhead, parenDepth);
  }
}

// Blanks after 'destructor', 'procedure' and 'function' so that the names that follow
// line up with those after 'constructor'.
void Pad(TokenCode code) {
  if (!(CurrentTokenLayout()[code] & TokenLayout::Padded)) return;
  if (!Style().PadFunction || !(Parser().InDeclarationList || Parser().InInterface)) return;
  if (code == tk::Destructor) AppendText(" ", PlainText);
  if (code == tk::Procedure) AppendText("  ", PlainText);
  if (code == tk::Function) AppendText("   ", PlainText);
}

// A token of a kind other than vocabulary, aligning vocabulary and identifiers: its text,
// what follows it and its padding. Out of line, so that the frequent kinds' path stays short.
[[gnu::noinline]] void WriteOtherToken(const Token& token, const Token& lookAhead,
                                       std::int16_t parenDepth) {
  const TextKind textKind = TextKinds[token.Code];
  WriteOtherText(token, textKind);
  WriteFollower(token, lookAhead, parenDepth);
  if (textKind == TextKind::MarkedVocabulary) Pad(token.Code);
}

// A token of plain vocabulary or of the symbols continuation lines align after ('(' ':'
// '=' ':='): the kinds of most tokens.
inline void WriteVocabularyToken(const Token& token, const Token& lookAhead,
                                 std::int16_t parenDepth, TextKind textKind) {
  if (textKind == TextKind::Vocabulary) {
    WriteUnmarkedToken(token, TokenText(token.Code), lookAhead, parenDepth);
  } else {
    AppendPieceWhileWriting(AppendedPiece(TokenText(token.Code)), token.Code);
    WriteSpacing(token, lookAhead, parenDepth);  // vocabulary holds no literal
  }
}

// An identifier, recased. Only its recasing can abort the run (a new word the user refused):
// then nothing more is written.
inline void WriteIdentifierToken(const Token& token, const Token& lookAhead,
                                 std::int16_t parenDepth) {
  const std::string_view text = CapitalizedIdentifier(token.Text);
  if (!Writing()) return;
  WriteUnmarkedToken(token, text, lookAhead, parenDepth);  // an identifier is no literal
}

// WriteToken once the run is known to be writing. The kinds nearly every token has (plain
// vocabulary, the symbols continuation lines align after, identifiers) are tested first, by
// branches the processor predicts better than the jump through a table that a switch becomes.
inline void WriteWhileWriting(const Token& token, const Token& lookAhead,
                              std::int16_t parenDepth) {
  const TextKind textKind = TextKinds[token.Code];
  if (textKind == TextKind::Vocabulary || textKind == TextKind::AligningVocabulary) {
    WriteVocabularyToken(token, lookAhead, parenDepth, textKind);
  } else if (textKind == TextKind::Identifier) {
    WriteIdentifierToken(token, lookAhead, parenDepth);
  } else {
    WriteOtherToken(token, lookAhead, parenDepth);
  }
}

}  // namespace

bool LiteralEndsItsLine(std::string_view text) {
  if (IsUnterminatedLiteral(text)) return true;
  // A caret that the literal's end of line left alone (^M^ before a line end): after it a
  // blank ends the literal before the caret, anything else becomes the caret's character.
  std::string followed(text);
  followed += ' ';
  return StringLiteralLength(followed) != text.size();
}

bool IsUnterminatedLiteral(std::string_view text) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\'') continue;
    if (!quoted) {
      quoted = true;
    } else if (i + 1 < text.size() && text[i + 1] == '\'') {
      ++i;  // a doubled quote stands for one quote inside the string
    } else {
      quoted = false;
    }
  }
  return quoted;
}

void WriteToken(const Token& token, const Token& lookAhead, std::int16_t parenDepth) {
  if (!Writing()) return;
  WriteWhileWriting(token, lookAhead, parenDepth);
}

void EmitToken() {
  if (!Writing() || CurrentTokenWritten()) return;
  MarkCurrentTokenWritten();
  WriteWhileWriting(CurrentToken(), LookAheadToken(), ParenDepth());
}

}  // namespace tolmar
