// The output line assembler of reformat runs: texts are appended to one pending line
// with marks where each began, where continuation lines align and where a break is
// preferred; a flush writes the line indented and wrapped at the right margin.
// Every operation does nothing outside a reformat run; those that append or write do
// nothing once the run is aborted.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "formatter/CommentWriter.h"
#include "formatter/ParserState.h"
#include "formatter/PendingOutputLine.h"
#include "formatter/TokenLayout.h"
#include "formatter/TokenOutput.h"
#include "lexer/TokenVocabulary.h"
#include "platform/OutputCopy.h"

namespace tolmar {

// Room of the pending line and its marks; the line holds at most 2047 characters.
constexpr int PendingLineSize = PendingOutputLine::Capacity;

// The line being assembled; positions are 0-based indexes into it.
std::string_view PendingLine();
// 1 at every index where an appended text began, else 0. Index 0..2047.
std::uint8_t BreakMarks(int index);
// AlignColumn, AlignPreferred or AlignNone. Index 0..2047.
std::uint8_t AlignMarks(int index);

// The kind of appended text that is no token: comments, blanks, padding, copied lines.
inline constexpr TokenCode PlainText = tk::Unknown;

// Whether the output side writes: in a reformat run that has not aborted. Always inline: it
// is tested for every blank and line written, and the benchmark program made a call of it.
[[gnu::always_inline]] inline bool OutputWriting() {
  return RunMode() == ParseMode::Reformat && IsAborted() == AbortCode::No;
}

// The line being assembled, which the appends below extend in place.
PendingOutputLine& AssembledLine();

// The piece of text an append writes: text cut to 255 characters.
inline std::string_view AppendedPiece(std::string_view text) {
  return std::string_view(text.data(), std::min(text.size(), MaxStringLength));
}

// The appends below of a piece that does not fit on the pending line: the line is flushed at
// the current indentation first, then the piece appended unless the run has aborted or the
// piece exceeds a whole line (AppendTextAfterFlush: of a piece AppendPieceWhileWriting takes).
// Out of line and cold (a line of 2047 characters is rare), so that the inline appends keep
// nothing of their piece across a flush, and the token output, which inlines them, no frame.
[[gnu::cold, gnu::noinline]] void AppendAfterFlush(std::string_view piece);
[[gnu::cold, gnu::noinline]] void AppendTextAfterFlush(std::string_view piece, TokenCode kind);

// AppendText of a piece cut already (see AppendedPiece), for a caller that knows the output
// writing (OutputWriting). Always inline: the token output writes most symbols with it, and
// the compiler kept it a call there.
[[gnu::always_inline]] inline void AppendPieceWhileWriting(std::string_view piece,
                                                           TokenCode kind) {
  const int size = static_cast<int>(piece.size());
  PendingOutputLine& line = AssembledLine();
  if (!line.Fits(size)) {
    AppendTextAfterFlush(piece, kind);
    return;
  }
  const TokenLayout::Bits layout = CurrentTokenLayout()[kind];
  if (layout & TokenLayout::AlignsNext) {
    const int end = line.Length() + size;
    const int column = (layout & TokenLayout::SpacedAfter) ? end + 1 : end;
    if (column < PendingLineSize) line.MarkAlign(column, AlignColumn);
  }
  line.Append(piece);
}

// Appends text (cut to 255) of the given kind: a TokenCode, PlainText for plain text
// (comments, blanks, padding), tk::HTab for a tab. Marks where it began; after '(' ':' '='
// ':=' marks the column where the next token will start. A line that would exceed
// 2047 characters is flushed at the current indentation first.
inline void AppendText(std::string_view text, TokenCode kind) {
  if (!OutputWriting()) return;
  AppendPieceWhileWriting(kind == tk::HTab ? std::string_view("\t") : AppendedPiece(text), kind);
}

// Appends one blank; a flush of a line of one blank writes an empty (indented) line. Always
// inline: it follows most tokens, and as a call it cost more than itself.
[[gnu::always_inline]] inline void BlankLine() {
  if (!OutputWriting()) return;
  PendingOutputLine& line = AssembledLine();
  if (line.Fits(1)) {
    line.Append(' ');
  } else {
    AppendAfterFlush(" ");
  }
}

// AppendText of a token that sets no align mark (no '(' ':' '=' ':='), for a caller that
// knows the output writing (OutputWriting): most tokens written come here, so it is inline
// and does not test that again.
inline void AppendUnmarkedText(std::string_view text) {
  const std::string_view piece = AppendedPiece(text);
  PendingOutputLine& line = AssembledLine();
  if (line.Fits(static_cast<int>(piece.size()))) {
    line.Append(piece);
  } else {
    AppendAfterFlush(piece);
  }
}

// AppendUnmarkedText and then BlankLine, the text and the blank in one append where both fit
// (nearly always): the usual token with the blank after it. Always inline: the compiler made
// a call of it in token output.
[[gnu::always_inline]] inline void AppendUnmarkedTextAndBlank(std::string_view text) {
  const std::string_view piece = AppendedPiece(text);
  PendingOutputLine& line = AssembledLine();
  if (line.Fits(static_cast<int>(piece.size()) + 1)) {
    line.AppendWithBlank(piece);
  } else {
    AppendUnmarkedText(piece);
    BlankLine();
  }
}

// FlushLine of a pending line that is not empty, in a run that writes.
void FlushPendingLine(int level);

// Marks the current end of the pending line as the preferred break point.
void MarkPreferredBreak();

// The margins lines are laid out by: the style's, except while the run holds one (a
// verbatim copy holds the right margin at 255 so that copied lines are never wrapped, an
// as-is region holds the left margin at 0). A hold is the run's own: the style record is
// never changed during a run. The run start releases both.
std::int16_t RunLeftMargin();
std::int16_t RunRightMargin();
void HoldLeftMargin(std::int16_t margin);
void HoldRightMargin(std::int16_t margin);
void ReleaseLeftMargin();
void ReleaseRightMargin();
void ReleaseMarginHolds();

// Writes the pending line at level (indentation level × IndentSpaces after the run's left
// margin), wrapped into pieces of at most the line width − indentation, then clears it. The
// width is RunRightMargin − RunLeftMargin as they stand now. A line empty after its trailing blanks
// are removed writes nothing. No written line exceeds 255 characters: the blanks before a
// piece are cut as far as that needs.
inline void FlushLine(int level);
// Extra indentation of continuation pieces of the pending line flushed at level.
std::int16_t ContinuationIndent(int level);
// Writes RunLeftMargin blanks and then n blanks.
void WriteIndent(int n);
// Empties the pending line and clears every mark.
void ResetOutput();
// Writes a break-line comment of the full line width as a line of its own, when
// BreakLine is set and the nesting depth is 0 or less. The pending line stays.
void InsertBreakLine();

// When set, every piece a flush writes is trimmed. A flush sets it after each piece;
// clear it so that the next piece keeps its leading blanks.
bool TrimPieces();
void SetTrimPieces(bool trim);

// The last piece written (as it stood before trimming, cut to 255), or the single blank
// of a blank-after-wrap line; a view valid until the next line is written. The run start
// empties it.
std::string_view LastWrittenLine();
// True when the last written line holds nothing but blanks.
bool LastWrittenLineIsBlank();
void SetLastWrittenLine(std::string_view line);

// Lines written to the output file in this run. The run start sets it.
std::int16_t LinesWritten();
void SetLinesWritten(std::int16_t count);

// The output file of a reformat run. Open leaves the result for CheckIOResult, which
// the caller runs with "Open " and the name. The text reaches the file in large pieces, the
// last one at the close; a failed write is reported at the line end that handed it over.
// Each piece handed to the file is also handed to copy, when given.
void OpenOutputFile(const std::string& name, OutputCopy* copy = nullptr);
// Output that stays in memory instead of going to a file; TakeOutputText gives it.
void OpenOutputInMemory();
// Output handed to copy alone, piece by piece as it would reach a file, without a file of
// the run's own: nothing of it can fail here.
void OpenOutputToCopy(OutputCopy& copy);
void CloseOutputFile();
bool OutputFileIsOpen();
// The text written since the output was opened and not yet handed to a file: after the
// close of output in memory, the whole text. Empties it.
std::string TakeOutputText();

// An empty line writes nothing (trimming keeps a line's first character, so only a line that
// is empty already is). Inline, so that the many flushes of an empty line (a line end the
// rules ask for right after another) take no call.
inline void FlushLine(int level) {
  if (OutputWriting() && !AssembledLine().Empty()) FlushPendingLine(level);
}

}  // namespace tolmar
