// The scanner: turns the lines of a document into tokens seen through a two-token window.
#pragma once

#include <cstdint>
#include <string>

#include "lexer/Token.h"

namespace tolmar {

class TextDocument;

// What a scan reads, handed over by the run that starts it (and kept until the next one):
// the document (read through StoredLine and LineCount; none reads as an empty text) and
// whether comments are kept (Reformat runs keep them, the others skip them). From then on the
// abort reports name the line being scanned and add the notice of conditional compilation
// the scan has met (SetAbortReportSources).
struct ScanSource {
  const TextDocument* Document = nullptr;
  bool KeepComments = true;
};
void SetScanSource(const ScanSource& source);

// While set (the parser is inside a type definition), '^' followed by a letter is the
// pointer symbol; otherwise it may begin a character literal such as ^M.
void SetInTypeDefinition(bool inside);

// Called with a line's index the first time a scan reads that line (a re-read after
// Reposition does not call it), so that the run can record per-line state such as the
// routine depth in force when the previous line ended. Stays installed across runs;
// nullptr removes it.
using LineFirstReadHook = void (*)(std::int16_t lineIndex);
void SetLineFirstReadHook(LineFirstReadHook hook);

// While set (the parser skips asm and inline bodies), an unknown character yields Unknown
// instead of aborting the run.
void SetTolerateUnknown(bool tolerate);
bool TolerateUnknown();

// --- The scan --------------------------------------------------------------------------

// Resets the parenthesis depth and TolerateUnknown, reads the first line of the scan
// source and fills the window: CurrentToken is the initial token (code 0 at column -1,
// line -1) and LookAheadToken the first token.
void StartScanner();

// Makes the look-ahead current (releasing the old current token's comment), keeps the
// parenthesis depth, reads the next look-ahead, joins "else if" when JoinElseIf is set,
// skips line ends and marks unary signs. After a reported abort it stops the program.
void NextToken();
// NextToken until the look-ahead is stop or ".EndFile.", or the run has aborted: the window
// and the scan then stand as that many calls of NextToken leave them.
void NextTokenUntil(TokenCode stop);
// Scans one token into LookAheadToken; an unknown character aborts with Unknown_Token
// unless TolerateUnknown is set. Runs that keep no comments skip them here.
void ReadLookAhead();
// The code of the first token after CurrentToken that is no comment and no line end; the
// window and the scan position stay exactly as they were.
TokenCode PeekSignificant();
// Continues scanning just past the recorded token: line, column and parenthesis depth
// are taken from it. The line is read again without a progress report.
void Reposition(const Token& token);

// --- The window and the scan position --------------------------------------------------

Token& CurrentToken();
Token& LookAheadToken();
// Whether CurrentToken has been written out since it became current (NextToken clears it).
bool CurrentTokenWritten();
void MarkCurrentTokenWritten();

// "(" minus ")" tokens that have become current in this run.
std::int16_t ParenDepth();
void SetParenDepth(std::int16_t depth);

// 0-based index of the line being scanned; -1 before the first line; at or past the line
// count once the text has ended.
std::int16_t ScanLineIndex();
// The line being scanned as the document stores it ("" at the end of the text; valid
// while the document's lines do not change) and the 1-based column of the next character
// to examine.
std::string_view ScanLine();
std::int16_t ScanColumn();
bool AtEndOfText();

// Continues scanning at column 1 of the first line from index on where a token may begin
// (break lines are skipped), with the given parenthesis depth; past the last line the
// text has ended.
void ContinueAtLine(std::int16_t index, std::int16_t parenDepth);

// Reads line index of an as-is region into ScanLine and makes it the scanned line: every
// line, break lines included, since the region is copied as it stands. Returns index; at
// or past the line count AtEndOfText is set and ScanLine is empty.
std::int16_t ReadRegionLine(std::int16_t index);

}  // namespace tolmar
