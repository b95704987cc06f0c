// Writing the current token with the blanks, line breaks and padding the style asks for.
#include "formatter/TokenOutput.h"

#include "formatter/ParserState.h"
#include "style/StyleSettings.h"
#include "formatter/StyleTokenSets.h"
#include "formatter/Capitalization.h"
#include "formatter/CommentWriter.h"
#include "formatter/OutputAssembler.h"
#include "lexer/Scanner.h"
#include "core/Abort.h"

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

void WriteText(Token& token) {
  const TokenCode code = token.Code;
  if (code == tk::Identifier) {
    CapitalizeIdentifier(token.Text);
    AppendText(token.Text, tk::Identifier);
  } else if (code == tk::Blank || code == tk::StrLit || code == tk::NumLit) {
    AppendText(token.Text, tk::StrLit);
  } else if (code == tk::PComment || code == tk::BComment) {
    if (token.Comment) WriteComment(*token.Comment);
  } else if (code == tk::NewLine) {
    FlushLine(Parser().IndentLevel);
  } else if ((code >= tk::Enumerated && code <= tk::UnaryMinus) ||
             (code >= tk::EndDot && code <= tk::LastReserved) ||
             (code >= tk::FirstSymbol && code <= tk::LastSymbol)) {
    AppendText(TokenText(code), code);
  } else if (IsDirective(code)) {
    if (!Style().ReserveDirectives) RecaseDirective(code);
    AppendText(TokenText(code), code);
  }
}

// Two symbols written together that would read back as another symbol ('.' '.' as '..')
// or as the start of a comment ('(' '*').
bool SymbolsJoin(TokenCode current, TokenCode lookAhead) {
  if (!IsSymbol(current) || !IsSymbol(lookAhead)) return false;
  if (current == tk::LeftParen && lookAhead == tk::Star) return true;
  return IsSymbol(LookupKeyword(TokenText(current) + TokenText(lookAhead).front()));
}

// Two literals written together would read back as one ('a' 'b' as 'a''b'), and so would a
// literal and a caret or a word after it (^M ^ as ^M^, #1 2 as #12, # D as #D); a number
// takes a full stop after it into itself (3 . as 3.).
bool NeedsBlank(TokenCode current, TokenCode lookAhead) {
  return SpaceAfterSet().Contains(current) || SpaceBeforeSet().Contains(lookAhead) ||
         (IsWordLike(current) && IsWordLike(lookAhead)) ||
         (current == tk::StrLit &&
          (lookAhead == tk::StrLit || lookAhead == tk::Caret || IsWordLike(lookAhead))) ||
         (current == tk::NumLit && lookAhead == tk::Period) || SymbolsJoin(current, lookAhead);
}

void WriteFollower(const Token& token, TokenCode lookAhead, std::int16_t parenDepth) {
  const TokenCode current = token.Code;
  if (current == tk::StrLit && IsUnterminatedLiteral(token.Text)) {
    // The literal ends with its line: whatever followed on the same output line would read
    // back as part of the string.
    FlushLine(Parser().IndentLevel);
  } else if (parenDepth <= 0 && !Parser().InDeclarationList &&
             (NewlineAfterSet().Contains(current) || NewlineBeforeSet().Contains(lookAhead))) {
    FlushLine(Parser().IndentLevel);
  } else if (NeedsBlank(current, lookAhead)) {
    BlankLine();
  }
}

// Blanks after 'destructor', 'procedure' and 'function' so that the names that follow
// line up with those after 'constructor'.
void Pad(TokenCode code) {
  if (!Style().PadFunction || !(Parser().InDeclarationList || Parser().InInterface)) return;
  if (code == tk::Destructor) AppendText(" ", tk::Unknown);
  if (code == tk::Procedure) AppendText("  ", tk::Unknown);
  if (code == tk::Function) AppendText("   ", tk::Unknown);
}

}  // namespace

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

void WriteToken(Token& token, TokenCode lookAheadCode, std::int16_t parenDepth) {
  if (!Writing()) return;
  const TokenCode code = token.Code;
  if (code == tk::And || code == tk::Or) MarkPreferredBreak();
  WriteText(token);
  WriteFollower(token, lookAheadCode, parenDepth);
  Pad(code);
}

void EmitToken() {
  if (!Writing() || CurrentTokenWritten()) return;
  MarkCurrentTokenWritten();
  WriteToken(CurrentToken(), LookAheadToken().Code, ParenDepth());
}

}  // namespace tolmar
