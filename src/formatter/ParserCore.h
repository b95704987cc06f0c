// The services every construct rule of the parser uses: moving over tokens, ending lines,
// blank lines, hanging labels and visibility words, token checks and skips.
#pragma once

#include "formatter/ParserState.h"
#include "formatter/TokenLayout.h"
#include "formatter/TokenOutput.h"
#include "lexer/Scanner.h"
#include "lexer/Token.h"
#include "lexer/TokenSet.h"
#include "lexer/TokenVocabulary.h"
#include "style/StyleSettings.h"

namespace tolmar {

// The statement-and-declaration keywords that most skips refuse to pass.
const TokenSet& StructureKeywords();
// The punctuation and operators (LeftParen .. DotDot), refused in front of a declared name.
const TokenSet& OperatorTokens();

// True once the current run has aborted; every rule returns as soon as it sees it. The
// one idiom of the rules: a step that can abort is followed by "if (Aborted()) return;",
// and an advance after which the rule must stop is written "if (!AdvanceOk()) return;". A
// bare Advance() ends its rule, or is followed by a loop that tests the abort first, or by
// a step that is to run after an abort too.
bool Aborted();

// The code of the scanner's current token.
TokenCode CurrentCode();

// Writes the current token and moves the window on, writing and passing comments. A
// comment that opens an as-is region is copied with its region in Reformat runs (the
// token after the region is then current, possibly a comment); in other runs the parser
// reads through the region. Does nothing once the run is aborted.
void Advance();
// The part of Advance after the move: while the current token is a comment, writes it and
// moves on (or copies the as-is region it opens), so that a code token is current. For a
// window moved without Advance, such as after a verbatim copy.
void PassComments();

// Whether a token of code is a comment (a brace or a parenthesis-star one).
inline bool IsCommentCode(TokenCode code) {
  return code == tk::PComment || code == tk::BComment;
}

// Advance, then whether the run goes on (false once it has aborted). Inline: the rules'
// most common step, and the caller tests the abort itself instead of a returned flag.
inline bool AdvanceOk() {
  Advance();
  return !Aborted();
}

// The code PeekSignificant gives, without its call where the window tells it: when the
// look-ahead is a code token (no comment, line end or tab) that the scan stands just past,
// and the parenthesis depth is the current token's, PeekSignificant reads nothing, changes
// nothing and gives the look-ahead's code. The rules ask it of most statements (a label?),
// and there the look-ahead nearly always is such a token.
inline TokenCode SignificantLookAhead() {
  const Token& next = LookAheadToken();
  const bool passedOver = next.Code == tk::PComment || next.Code == tk::BComment ||
                          next.Code == tk::NewLine || next.Code == tk::HTab;
  if (!passedOver && next.Position == TextPosition{ScanColumn(), ScanLineIndex()} &&
      ParenDepth() == CurrentToken().ParenDepth) {
    return next.Code;
  }
  return PeekSignificant();
}

// Advance's steps where they are written out in place: Advance itself, and the loops that
// pass most of the tokens (a statement's tokens), which save a call and its frame for
// every token that way. Everywhere else a rule calls Advance.
[[gnu::always_inline]] inline void AdvanceInPlace() {
  ParserState& s = Parser();
  s.PreviousCode = CurrentToken().Code;
  if (Aborted()) return;
  if (s.Mode == ParseMode::Reformat) {
    EmitToken();  // a failed write or a refused new word aborts here
    if (Aborted()) return;
  } else {
    // Only these runs read it (a construct's end, a routine's scope); a Reformat run,
    // which writes every token, is spared the store.
    s.PreviousPosition = CurrentToken().Position;
  }
  NextToken();
  // Most tokens are no comment: the loop over comments is entered only for one.
  if (IsCommentCode(CurrentToken().Code)) PassComments();
}

// Ends the pending output line at the current indentation level; in Reformat runs records
// the pair (scanner's line index, lines written) in the document's line map.
void EndLine();

// Ends the line and adds one blank line, unless the source's blank lines are kept or the
// last written line is already blank.
void BlankLineBreak();

enum BlankLineSide : int { BlankBefore = 0, BlankAfter = 1 };
// The part of RuleBlankLine after the style's sets: the blank line, unless the last written
// line is blank or code is a routine heading in an interface part or a declaration list.
void AddRuleBlankLine(TokenCode code);
// The blank line the style asks for before (BlankBefore) or after (BlankAfter) a construct
// of code. None when blank lines are kept, when the last written line is blank, or for a
// routine heading in an interface part or inside a declaration list. Inline: every construct
// asks twice, and most take no blank line, which the code's layout bit tells at once.
inline void RuleBlankLine(TokenCode code, BlankLineSide where) {
  const TokenLayout::Bit set =
      where == BlankBefore ? TokenLayout::BlankLineBefore : TokenLayout::BlankLineAfter;
  if (!(CurrentTokenLayout()[code] & set) || Style().KeepBlankLines) return;
  AddRuleBlankLine(code);
}

// The line ends, blank lines and hanging indentation around a statement label (Label) or
// a private/public word (Private, Public). Other codes: nothing.
void HangBefore(TokenCode code);
void HangAfter(TokenCode code);

// Aborts with Unexpected_Token and the current token's name (its vocabulary text).
void RefuseCurrentToken();
// Aborts with Unexpected_Token and the current token's name when it is in set (never in
// SelectBlock runs).
void RejectToken(const TokenSet& set);
// Aborts with Unexpected_Token and the current token's name when it is not in set.
void RequireToken(const TokenSet& set);
// Advances (writing what it passes) until the current token is in stopSet or is the end
// of the text, refusing every token of forbiddenSet that is not in stopSet.
void SkipTo(const TokenSet& stopSet, const TokenSet& forbiddenSet);
// SkipTo with the structure keywords as the forbidden set.
void SkipToSet(const TokenSet& stopSet);
// SkipToSet with one stop code, as most skips have (then, do, of, ':', ';'): a comparison
// for every token passed instead of a set test, and no set made for the call.
void SkipToCode(TokenCode stop);

// Records token as a declaration of kind in the run's declaration table (Traversal runs
// only), with the parser's record and routine depths.
void RecordName(const Token& token, TokenCode kind);
// Records the current token as a declaration of kind.
void RecordCurrent(TokenCode kind);

}  // namespace tolmar
