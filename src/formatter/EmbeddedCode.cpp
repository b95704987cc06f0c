// asm blocks and inline code, copied to the output as they stand.
#include "formatter/EmbeddedCode.h"

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "formatter/ParserCore.h"
#include "formatter/VerbatimCopy.h"
#include "lexer/Scanner.h"
#include "lexer/TokenVocabulary.h"

namespace tolmar {

using namespace tk;

namespace {

// Whether the scan has reached the token that closes the embedded code. An 'end' right
// after '@' is a local label of the assembler (@end, @End:), not the block's end.
using ClosingTest = bool (*)(TokenCode code, TokenCode previous);

bool ClosesAsm(TokenCode code, TokenCode previous) {
  return code == End && previous != At;
}
bool ClosesInline(TokenCode code, TokenCode) {
  return code == RightParen;
}

// Scans from the keyword to the closing token without writing, copies the range (from the
// keyword's first character), and makes the token after it current. False when the run
// aborted.
bool CopyEmbedded(TokenCode keyword, ClosingTest closes) {
  const auto keywordLength = static_cast<std::int16_t>(TokenText(keyword).size());
  Token start = CurrentToken();
  start.Position.Column = static_cast<std::int16_t>(start.Position.Column - keywordLength);
  SetTolerateUnknown(true);
  TokenCode previous = CurrentCode();
  while (!Aborted() && CurrentCode() != EndFile && !closes(CurrentCode(), previous)) {
    previous = CurrentCode();
    NextToken();
  }
  SetTolerateUnknown(false);
  if (Aborted()) return false;
  const Token closing = CurrentToken();
  const Token after = LookAheadToken();
  EndLine();
  CopyVerbatim(start, closing);
  if (Aborted()) return false;
  Reposition(after);
  // The token after the closing one was scanned while unknown characters were tolerated;
  // outside the embedded code such a character aborts the run as anywhere else, instead
  // of passing as a token that writes nothing.
  if (after.Code == Unknown) {
    AbortRun(AbortCode::Unknown_Token,
             "before character position " + NumberToText(after.Position.Column));
    return false;
  }
  NextToken();
  // A comment right after the closing token (end{asm} else ...) is written here, as Advance
  // writes comments, so that the rule after the code meets the next code token.
  PassComments();
  return !Aborted();
}

}  // namespace

void AsmBlock() {
  if (!CopyEmbedded(Asm, ClosesAsm)) return;
  if (CurrentCode() == Semicolon && !AdvanceOk()) return;
  EndLine();
}

void InlineCode() {
  if (!CopyEmbedded(Inline, ClosesInline)) return;
  if (CurrentCode() == Semicolon) Advance();
}

}  // namespace tolmar
