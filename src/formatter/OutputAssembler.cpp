// The pending output line with its marks, the output file, and the flush that writes the
// line indented and wrapped at the right margin.
#include "formatter/OutputAssembler.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "formatter/FixedText.h"
#include "formatter/ParserState.h"
#include "formatter/ShortCopy.h"
#include "platform/FileResult.h"
#include "platform/TextFile.h"
#include "style/StyleBreakLine.h"
#include "style/StyleSettings.h"

namespace tolmar {

namespace {

// What a break line is made from: the width asked for, the style's filler and line width.
struct BreakLineSource {
  int width = -1;
  char filler = 0;
  std::int16_t lineWidth = 0;
  bool operator==(const BreakLineSource&) const = default;
};

struct AssemblerState {
  PendingOutputLine pendingLine;
  bool trimPieces = false;
  // The last written line: where its text stands in outputText when it was written as it
  // stood (most lines: no copy), else lastWrittenCopy.
  bool lastWrittenInOutput = false;
  std::size_t lastWrittenStart = 0;
  std::size_t lastWrittenSize = 0;
  FixedText<MaxStringLength> lastWrittenCopy;
  std::int16_t linesWritten = 0;
  TextFile outputFile;
  OutputCopy* outputCopy = nullptr;  // also given each piece handed to the file
  // Written text not yet handed to the file (the whole text when it stays in memory): the
  // first outputSize characters of outputText. The string is kept longer than that, so that
  // a line is stored by plain copies into room already there, without a growth check and a
  // call into the string for each of its blanks, its text and its line end.
  std::string outputText;
  std::size_t outputSize = 0;
  bool outputInMemory = false;
  bool outputHandedOnly = false;  // outputCopy alone is handed the pieces: no file is open
  std::optional<std::int16_t> leftMarginHold;
  std::optional<std::int16_t> rightMarginHold;
  // The break line made last and what it was made from (BreakLineOf).
  std::string breakLine;
  BreakLineSource breakLineSource;
};

// The text reaches the file in pieces of this size, each with one write.
constexpr std::size_t OutputChunkSize = 64 * 1024;

// At namespace scope: every piece of output reaches it without the
// guard a function's own static would check on each call.
// (Not marked constinit: clang 14 cannot evaluate this standard library's std::string
// constructor as a constant, and the fuzz build uses clang.)
AssemblerState assemblerState;

AssemblerState& State() {
  return assemblerState;
}

int Length() {
  return State().pendingLine.Length();
}

int CurrentLineWidth() {
  return RunRightMargin() - RunLeftMargin();
}

void CountLine() {
  State().linesWritten = static_cast<std::int16_t>(State().linesWritten + 1);
}

// The last written line becomes a copy of line (cut to 255).
void CopyLastWrittenLine(std::string_view line) {
  AssemblerState& s = State();
  s.lastWrittenCopy.Assign(line);
  s.lastWrittenInOutput = false;
}

// Before the written text is handed over, opened anew or taken, when later lines could
// overwrite it: a last written line stored in it becomes a copy. So a stored one always
// lies within the text not yet handed over.
void KeepLastWrittenLine() {
  AssemblerState& s = State();
  if (s.lastWrittenInOutput) {
    CopyLastWrittenLine(
        std::string_view(s.outputText.data() + s.lastWrittenStart, s.lastWrittenSize));
  }
}

void HandTextToFile() {
  AssemblerState& s = State();
  KeepLastWrittenLine();
  const std::string_view piece(s.outputText.data(), s.outputSize);
  if (!s.outputHandedOnly) s.outputFile.Write(piece);
  if (s.outputCopy != nullptr) s.outputCopy->Take(piece);
  s.outputSize = 0;
}

// The next count characters of the written text, to be filled by the caller.
char* OutputRoom(std::size_t count) {
  AssemblerState& s = State();
  if (s.outputSize + count > s.outputText.size()) {
    s.outputText.resize(std::max(s.outputText.size() * 2, s.outputSize + count + OutputChunkSize));
  }
  char* room = s.outputText.data() + s.outputSize;
  s.outputSize += count;
  return room;
}

// The operation a failed write of a line reports.
const std::string WriteLineOperation = "Writeln";

// Stores blanks blanks, text and a line end in the written text, in one piece of room;
// gives where the text begins in it.
inline std::size_t StoreLine(int blanks, std::string_view text) {
  const std::size_t indent = static_cast<std::size_t>(std::max(blanks, 0));
  char* room = OutputRoom(indent + text.size() + 2);
  FillBlanks(room, indent);
  room += indent;
  CopyText(room, text.data(), text.size());
  room[text.size()] = '\r';
  room[text.size() + 1] = '\n';
  return static_cast<std::size_t>(room - State().outputText.data());
}

// Counts the line just stored and hands a full chunk to the file; false when the write
// failed (the run is then aborted). A chunk handed over stays in outputText (until later
// lines overwrite it), so the last written line may still be read from there.
inline bool EndStoredLine() {
  AssemblerState& s = State();
  CountLine();
  if (!s.outputInMemory && s.outputSize >= OutputChunkSize) HandTextToFile();
  return !CheckIOResult(WriteLineOperation);
}

// Writes blanks blanks, text and a line end; false when the write failed.
inline bool WriteLine(int blanks, std::string_view text) {
  StoreLine(blanks, text);
  return EndStoredLine();
}

bool IsPunctuationBreak(char c) {
  return c == ',' || c == ';';
}

// Characters a continuation piece must not start with.
bool CannotStartPiece(char c) {
  return std::string_view(")*+,-./:;@]^").find(c) != std::string_view::npos;
}

// Characters a piece must not be cut after.
bool CannotEndPiece(char c) {
  return c == '.' || c == '@' || c == '^';
}

// Where the piece that begins at start ends when the line is longer than the room. The
// rules are tried in order; the last one always advances.
int ChooseBreak(int start, int room, bool& done) {
  const PendingOutputLine& pending = State().pendingLine;
  const std::string_view line = pending.View();
  const int length = Length();
  const int limit = std::min(start + room, length);
  for (int j = start + 1; j < limit; ++j) {
    if (pending.AlignMarkAt(j) == AlignPreferred) return j;
  }
  for (int k = std::min(start + room - 1, length - 1); k > start; --k) {
    if (pending.BreakMarkAt(k) == 1 && IsPunctuationBreak(line[k])) return k + 1;
  }
  for (int e = std::min(start + room, length - 1); e > start; --e) {
    if (pending.BreakMarkAt(e) == 1 && !CannotStartPiece(line[e]) &&
        !CannotEndPiece(line[e - 1])) {
      return e;
    }
  }
  for (int f = start + 1; f < length; ++f) {
    if (pending.BreakMarkAt(f) == 1) return f;
  }
  done = true;
  return length;
}

// Writes count blanks (before a piece); they reach the file with the line after them.
void WriteBlanks(int count) {
  if (count <= 0) return;
  const auto n = static_cast<std::size_t>(count);
  FillBlanks(OutputRoom(n), n);
}

// ContinuationIndent of a pending line of the given length.
std::int16_t ContinuationIndentOver(int level, int length) {
  const StyleSettings& style = Style();
  if (!style.WrapToPunctuation || style.LineWrapIndent >= length) return style.LineWrapIndent;
  const int limit = CurrentLineWidth() - style.MinLineLength - level * style.IndentSpaces;
  for (int i = 1; i <= limit && i < length; ++i) {
    if (State().pendingLine.AlignMarkAt(i) == AlignColumn) return static_cast<std::int16_t>(i);
  }
  return style.LineWrapIndent;
}

// What TrimmedView keeps of a piece, without the call for the usual piece, which begins and
// ends with no blank.
std::string_view TrimmedPiece(std::string_view piece) {
  if (!piece.empty() && piece.front() != ' ' && piece.back() != ' ') return piece;
  return TrimmedView(piece);
}

// Writes a piece of the pending line as a line of its own: the margin (margin blanks, the
// run's left margin as the flush found it) and the indentation before it when it fits its
// room, its text (trimmed when pieces are), a line end. It becomes the last written line.
// False when the write failed. Always inline: in a call of its own (one for most flushed
// lines) it saved and restored six registers.
[[gnu::always_inline]] inline bool WritePiece(std::string_view piece, int margin, int indent,
                                              int room) {
  AssemblerState& s = State();
  const std::string_view text = s.trimPieces ? TrimmedPiece(piece) : piece;
  // A piece written untrimmed is the last written line where it was stored; a trimmed one
  // is copied before the store (the piece may be a view of the pending line only).
  const bool untrimmed = text.size() == piece.size();
  if (!untrimmed) CopyLastWrittenLine(piece);
  // The margin and indentation never push a line past 255 characters: a longer line
  // could not be read back whole, so reformatting it again would lose its end.
  const int blanks = margin + std::max(static_cast<int>(piece.size()) <= room ? indent : 0, 0);
  const std::size_t start =
      StoreLine(std::min(blanks, static_cast<int>(MaxStringLength - text.size())), text);
  if (untrimmed) {
    s.lastWrittenInOutput = true;
    s.lastWrittenStart = start;
    s.lastWrittenSize = std::min(text.size(), MaxStringLength);
  }
  if (!EndStoredLine()) return false;
  s.trimPieces = true;
  return true;
}

// The least room of a piece: less room moves the piece left instead.
void KeepMinimumRoom(int& indent, int& room) {
  const StyleSettings& style = Style();
  if (room < style.MinLineLength) {
    room = style.MinLineLength;
    indent = CurrentLineWidth() - room;
  }
}

// Writes the pending line of FlushLine in pieces after margin blanks, its first piece with the
// given indentation and room, which the line exceeds. False when a write failed. Out of line:
// few lines wrap, and inline it cost the flush of every line a larger frame.
[[gnu::noinline]] bool WriteWrapped(int level, int untrimmedLength, int margin, int indent,
                                    int room) {
  AssemblerState& s = State();
  const StyleSettings& style = Style();
  const int length = Length();
  // The indentation of continuation pieces is measured over the line as it stood before its
  // trailing blanks went, and only for a line that wraps.
  std::optional<int> continuation;
  bool done = false;
  int start = 0;
  for (;;) {
    int end = start + room;
    if (end >= length) {
      end = length;
      done = true;
    } else {
      end = ChooseBreak(start, room, done);
    }
    if (!WritePiece(s.pendingLine.View().substr(start, end - start), margin, indent, room)) {
      return false;
    }
    start = end;
    if (done) break;
    if (!continuation) continuation = ContinuationIndentOver(level, untrimmedLength);
    indent = *continuation + level * style.IndentSpaces;
    room = CurrentLineWidth() - indent;
    KeepMinimumRoom(indent, room);
  }
  if (style.BlankAfterWrap) {
    CopyLastWrittenLine(" ");
    if (!WriteLine(0, " ")) return false;
  }
  return true;
}

}  // namespace

std::string_view PendingLine() {
  return State().pendingLine.View();
}

std::uint8_t BreakMarks(int index) {
  if (index < 0 || index >= PendingLineSize) return 0;
  return State().pendingLine.BreakMarkAt(index);
}

std::uint8_t AlignMarks(int index) {
  if (index < 0 || index >= PendingLineSize) return 0;
  return State().pendingLine.AlignMarkAt(index);
}

PendingOutputLine& AssembledLine() {
  return State().pendingLine;
}

namespace {

// Whether the pending line can take size more characters: a line that could not is flushed
// at the current indentation first (and then it can, unless the run has aborted or size
// exceeds a whole line).
bool MakeRoomFor(int size) {
  if (State().pendingLine.Fits(size)) return true;
  FlushLine(Parser().IndentLevel);
  return OutputWriting() && State().pendingLine.Fits(size);
}

}  // namespace

void AppendAfterFlush(std::string_view piece) {
  if (MakeRoomFor(static_cast<int>(piece.size()))) State().pendingLine.Append(piece);
}

void AppendTextAfterFlush(std::string_view piece, TokenCode kind) {
  if (MakeRoomFor(static_cast<int>(piece.size()))) AppendPieceWhileWriting(piece, kind);
}

void MarkPreferredBreak() {
  if (RunMode() != ParseMode::Reformat) return;
  State().pendingLine.MarkAlign(Length(), AlignPreferred);
}

std::int16_t ContinuationIndent(int level) {
  return ContinuationIndentOver(level, Length());
}

void FlushPendingLine(int level) {
  AssemblerState& s = State();
  level = std::max(level, 0);
  const int untrimmedLength = Length();
  s.pendingLine.TrimTrailingBlanks();
  const std::int16_t leftMargin = RunLeftMargin();
  int indent = level * Style().IndentSpaces;
  int room = RunRightMargin() - leftMargin - indent;
  KeepMinimumRoom(indent, room);
  // Most lines fit their room and are written as one piece.
  const int margin = std::max<int>(leftMargin, 0);
  const bool written = Length() <= room
                           ? WritePiece(s.pendingLine.View(), margin, indent, room)
                           : WriteWrapped(level, untrimmedLength, margin, indent, room);
  if (written) s.pendingLine.Clear();
}

void WriteIndent(int n) {
  if (!OutputWriting()) return;
  WriteBlanks(std::max<int>(RunLeftMargin(), 0) + std::max(n, 0));
}

std::int16_t RunLeftMargin() {
  return State().leftMarginHold.value_or(Style().LeftMargin);
}

std::int16_t RunRightMargin() {
  return State().rightMarginHold.value_or(Style().RightMargin);
}

void HoldLeftMargin(std::int16_t margin) {
  State().leftMarginHold = margin;
}

void HoldRightMargin(std::int16_t margin) {
  State().rightMarginHold = margin;
}

void ReleaseMarginHolds() {
  State().leftMarginHold.reset();
  State().rightMarginHold.reset();
}

void ReleaseLeftMargin() {
  State().leftMarginHold.reset();
}

void ReleaseRightMargin() {
  State().rightMarginHold.reset();
}

void ResetOutput() {
  State().pendingLine.Clear();
}

namespace {

// BreakLineText(width), made again only when what it is made from changed: every routine's
// end may write one, and making it each time took an allocation.
std::string_view BreakLineOf(int width) {
  AssemblerState& s = State();
  const BreakLineSource source{width, Style().Filler, LineWidth()};
  if (!(source == s.breakLineSource)) {
    s.breakLine = BreakLineText(width);
    s.breakLineSource = source;
  }
  return s.breakLine;
}

}  // namespace

void InsertBreakLine() {
  if (!OutputWriting() || !Style().BreakLine || Parser().NestingDepth > 0) return;
  WriteLine(std::max<int>(RunLeftMargin(), 0), BreakLineOf(CurrentLineWidth()));
}

bool TrimPieces() {
  return State().trimPieces;
}

void SetTrimPieces(bool trim) {
  State().trimPieces = trim;
}

std::string_view LastWrittenLine() {
  const AssemblerState& s = State();
  if (!s.lastWrittenInOutput) return s.lastWrittenCopy.View();
  return std::string_view(s.outputText.data() + s.lastWrittenStart, s.lastWrittenSize);
}

bool LastWrittenLineIsBlank() {
  return LastWrittenLine().find_first_not_of(' ') == std::string_view::npos;
}

void SetLastWrittenLine(std::string_view line) {
  CopyLastWrittenLine(line);
}

std::int16_t LinesWritten() {
  return State().linesWritten;
}

void SetLinesWritten(std::int16_t count) {
  State().linesWritten = count;
}

void OpenOutputFile(const std::string& name, OutputCopy* copy) {
  AssemblerState& s = State();
  KeepLastWrittenLine();
  s.outputSize = 0;
  s.outputInMemory = false;
  s.outputHandedOnly = false;
  s.outputCopy = copy;
  // The output holds the user's text: it is made anew for the owner alone, whatever file or
  // link stood under its name (a batch's scratch file is shared by every source).
  s.outputFile.RewritePrivate(name);
}

void OpenOutputInMemory() {
  AssemblerState& s = State();
  KeepLastWrittenLine();
  s.outputSize = 0;
  s.outputInMemory = true;
  s.outputHandedOnly = false;
}

void OpenOutputToCopy(OutputCopy& copy) {
  AssemblerState& s = State();
  KeepLastWrittenLine();
  s.outputSize = 0;
  s.outputInMemory = false;
  s.outputHandedOnly = true;
  s.outputCopy = &copy;
}

void CloseOutputFile() {
  AssemblerState& s = State();
  if (s.outputInMemory) {
    s.outputInMemory = false;  // the text stays for TakeOutputText
    return;
  }
  if (!s.outputHandedOnly && !s.outputFile.IsOpen()) return;
  HandTextToFile();
  s.outputCopy = nullptr;
  if (s.outputHandedOnly) {
    s.outputHandedOnly = false;
    return;
  }
  s.outputFile.Close();
}

bool OutputFileIsOpen() {
  const AssemblerState& s = State();
  return s.outputInMemory || s.outputHandedOnly || s.outputFile.IsOpen();
}

std::string TakeOutputText() {
  AssemblerState& s = State();
  KeepLastWrittenLine();
  s.outputText.resize(s.outputSize);
  s.outputSize = 0;
  return std::exchange(s.outputText, std::string());
}

}  // namespace tolmar
