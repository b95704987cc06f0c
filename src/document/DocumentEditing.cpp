// Cursor, selection, line edits and the Edit menu commands of a text document.
#include <algorithm>
#include <bitset>
#include <cstdint>
#include <string>

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "document/ClipboardBuffer.h"
#include "document/TextDocument.h"

namespace tolmar {

namespace {

constexpr int MaxLength = static_cast<int>(TextDocument::MaxLineLength);
// A line may hold at most this many characters for one more to be typed into it.
constexpr int TypingLimit = MaxLength - 1;

// InsertableChars: tab and 32..127 while typing, 1..255 while a paste runs.
struct EditingState {
  std::bitset<256> insertableChars;
  EditingState() { AllowTypedChars(); }
  void AllowTypedChars() {
    insertableChars.reset();
    insertableChars.set('\t');
    for (int c = 32; c <= 127; ++c) insertableChars.set(static_cast<std::size_t>(c));
  }
  void AllowPastedChars() {
    insertableChars.set();
    insertableChars.reset(0);
  }
};

EditingState& State() {
  static EditingState state;
  return state;
}

int Length(std::string_view text) {
  return static_cast<int>(text.size());
}

void ShowEditError(const std::string& text) {
  ShowMessageBox(text, KindError | ButtonOK, AnswerOK);
}

// The text a join of two lines stores.
std::string Joined(std::string_view first, std::string_view second) {
  std::string joined(first);
  joined += second;
  TrimRightInPlace(joined);
  return joined;
}

// Makes the cursor stand on a line of the document. A document without lines gets one
// empty line when the edit inserts text; an edit that only deletes has nothing to do.
bool PrepareEdit(TextDocument& document, bool inserting) {
  if (document.LineCount() == 0) {
    if (!inserting) return false;
    document.InsertLine(0, "");
    document.Cursor.Line = 0;
    document.LoadCurrentLine();
    return true;
  }
  if (document.Cursor.Line < 0 || document.Cursor.Line >= document.LineCount()) {
    document.ClampCursor();
    document.LoadCurrentLine();
  }
  return true;
}

bool SplitAtCursor(TextDocument& document) {
  if (!PrepareEdit(document, true)) return false;
  if (document.LineCount() >= TextDocument::MaxLines) {
    ShowEditError("Too many lines");
    return false;
  }
  document.MarkChanged();
  document.RepaintAll = true;
  const std::string text = document.CurrentLine;
  const std::size_t split =
      std::min<std::size_t>(std::max(0, int{document.Cursor.Column}), text.size());
  const std::int16_t line = document.Cursor.Line;
  document.InsertLine(line, "");
  document.ReplaceLine(line, std::string_view(text).substr(0, split));
  document.ReplaceLine(static_cast<std::int16_t>(line + 1), std::string_view(text).substr(split));
  document.Cursor = TextPosition{0, static_cast<std::int16_t>(line + 1)};
  document.LoadCurrentLine();
  return true;
}

// Copies what exists of the selection to the clipboard; true when it got there.
bool CopyToClipboard(TextDocument& document) {
  document.StoreCurrentLine();
  if (!document.HasSelection()) return false;
  const TextPosition start = document.SelStart;
  const TextPosition end = document.SelEnd;
  const int lastLine = std::min<int>(end.Line, document.LineCount() - 1);
  const int firstLine = std::max<int>(start.Line, 0);
  if (firstLine > lastLine) return false;  // none of the selected lines exists any more

  int size = 1;
  for (int i = firstLine; i <= lastLine; ++i) {
    size += Length(document.GetLine(static_cast<std::int16_t>(i))) + 2;
    if (size >= ClipboardLimit) {
      ShowEditError("Selection too large for clipboard");
      return false;
    }
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(size));
  for (int i = firstLine; i <= lastLine; ++i) {
    const std::string_view line = document.GetLine(static_cast<std::int16_t>(i));
    const int from = std::max(0, i == start.Line ? int{start.Column} : 0);
    const int to = std::min(Length(line) - 1, i == end.Line ? int{end.Column} : Length(line) - 1);
    if (from <= to)
      text.append(
          line.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1)));
    if (i != lastLine) text += "\r\n";
  }
  if (!FillClipboardBuffer(text, static_cast<std::uint16_t>(size))) return false;
  return PutClipboardText();
}

// The selection bounded to the document: false when nothing of it exists. Columns beyond
// a line's end stand at its end, so a selection end there covers that line's break
// without reaching into the next line.
bool BoundedSelection(TextDocument& document, TextPosition& start, TextPosition& end) {
  const int last = document.LineCount() - 1;
  start = document.SelStart;
  end = document.SelEnd;
  if (last < 0 || start.Line > last || end.Line < 0) return false;
  if (start.Line < 0) start = TextPosition{0, 0};
  if (end.Line > last) {
    end = TextPosition{
        static_cast<std::int16_t>(Length(document.GetLine(static_cast<std::int16_t>(last)))),
        static_cast<std::int16_t>(last)};
  }
  return end >= start;
}

}  // namespace

void TextDocument::PlaceCursor(std::int16_t column, std::int16_t line) {
  const std::int16_t oldLine = Cursor.Line;
  if (line != oldLine) StoreCurrentLine();
  Cursor = TextPosition{column, line};
  ClampPosition(Cursor);
  if (line != oldLine) LoadCurrentLine();
}

void TextDocument::ClampPosition(TextPosition& position) const {
  if (position.Column < 0) position.Column = 0;
  if (position.Line > LineCount() - 1) position.Line = static_cast<std::int16_t>(LineCount() - 1);
  if (position.Line < 0) position.Line = 0;
  if (position.Column > LongestLine) position.Column = LongestLine;
}

void TextDocument::ClampCursor() {
  ClampPosition(Cursor);
}

void TextDocument::StepBack(TextPosition& position) const {
  if (position.Column == 0 && position.Line == 0) return;
  position.Column = static_cast<std::int16_t>(position.Column - 1);
  if (position.Column < 0) {
    position.Line = static_cast<std::int16_t>(position.Line - 1);
    position.Column = static_cast<std::int16_t>(Length(StoredLine(position.Line)) - 1);
  }
  ClampPosition(position);
}

void TextDocument::ClearSelection() {
  SelStart = TextPosition{0, 0};
  SelEnd = TextPosition{-1, 0};
}

void TextDocument::AnchorSelectionStart() {
  SelStart = Cursor;
  if (Cursor.Column > Length(GetLine(Cursor.Line))) {
    SelStart = TextPosition{0, static_cast<std::int16_t>(Cursor.Line + 1)};
  }
}

void TextDocument::SetSelectionEnd() {
  SelEnd = Cursor;
  const int length = Length(GetLine(Cursor.Line));
  if (SelEnd.Column > length) SelEnd.Column = static_cast<std::int16_t>(length);
  StepBack(SelEnd);
}

bool TextDocument::HasSelection() const {
  return SelEnd >= SelStart;
}

bool TextDocument::InsertChar(char c) {
  if (!State().insertableChars.test(static_cast<unsigned char>(c))) return false;
  PrepareEdit(*this, true);
  const int column = std::max(0, int{Cursor.Column});
  // Column 255 would put the character past the 255th place of the line.
  if (Length(CurrentLine) >= TypingLimit || column >= MaxLength) {
    ShowEditError("Line too long");
    return false;
  }
  MarkChanged();
  // One blank more than needed when typing at or beyond the end; storing drops it.
  if (Length(CurrentLine) < column + 1)
    CurrentLine.resize(static_cast<std::size_t>(column + 1), ' ');
  CurrentLine.insert(static_cast<std::size_t>(column), 1, c);
  // At column 254 that extra blank is all that does not fit.
  if (Length(CurrentLine) > MaxLength) CurrentLine.resize(TextDocument::MaxLineLength);
  Cursor.Column = static_cast<std::int16_t>(column + 1);
  LongestLine = std::max<std::int16_t>(LongestLine, static_cast<std::int16_t>(Length(CurrentLine)));
  return true;
}

void TextDocument::SplitLine() {
  SplitAtCursor(*this);
}

void TextDocument::JoinWithNext() {
  if (!PrepareEdit(*this, false)) return;
  if (Cursor.Line >= LineCount() - 1) return;
  const std::int16_t next = static_cast<std::int16_t>(Cursor.Line + 1);
  const std::string joined = Joined(GetLine(Cursor.Line), StoredLine(next));
  // Cutting the joined line would lose the end of the next line.
  if (Length(joined) > MaxLength) {
    ShowEditError("Line too long");
    return;
  }
  MarkChanged();
  RepaintAll = true;
  ReplaceLine(Cursor.Line, joined);
  RemoveLine(next);
  LoadCurrentLine();
  LongestLine = std::max<std::int16_t>(LongestLine, static_cast<std::int16_t>(Length(joined)));
}

void TextDocument::DeleteChar() {
  if (!PrepareEdit(*this, false)) return;
  MarkChanged();
  if (Cursor.Column >= 0 && Cursor.Column < Length(CurrentLine)) {
    CurrentLine.erase(static_cast<std::size_t>(Cursor.Column), 1);
  } else {
    JoinWithNext();
  }
}

void TextDocument::Backspace() {
  if (!PrepareEdit(*this, false)) return;
  MarkChanged();
  if (Cursor.Column >= 1) {
    Cursor.Column = static_cast<std::int16_t>(Cursor.Column - 1);
    DeleteChar();
    return;
  }
  if (Cursor.Line == 0) return;
  const std::int16_t previous = static_cast<std::int16_t>(Cursor.Line - 1);
  const std::string_view above = StoredLine(previous);
  // A join that cannot be made leaves the cursor where it was.
  if (Length(Joined(above, TrimRight(CurrentLine))) > MaxLength) {
    ShowEditError("Line too long");
    return;
  }
  PlaceCursor(static_cast<std::int16_t>(Length(above)), previous);
  JoinWithNext();
}

void TextDocument::DeleteLine() {
  if (!PrepareEdit(*this, false)) return;
  MarkChanged();
  RemoveLine(Cursor.Line);
  ClampCursor();
  LoadCurrentLine();
  RepaintAll = true;
}

void TextDocument::CopySelection() {
  CopyToClipboard(*this);
}

// The outcome of deleting the selection character by character from its end, with the
// same lines, cursor, stored text and LongestLine, but computed at once, so that a long
// line joined on the way never has text cut from it.
void TextDocument::DeleteSelection() {
  if (!HasSelection()) return;
  TextPosition start;
  TextPosition end;
  if (!BoundedSelection(*this, start, end)) {
    ClearSelection();
    return;
  }
  // Moving the cursor to the selection end stores the line it leaves.
  if (Cursor.Line != end.Line) StoreCurrentLine();
  const bool onEndLine = Cursor.Line == end.Line;
  auto text = [&](int line) -> std::string {
    const auto index = static_cast<std::int16_t>(line);
    return std::string(onEndLine && index == Cursor.Line ? CurrentLine : StoredLine(index));
  };
  const std::string first = text(start.Line);
  const std::string last = text(end.Line);
  const int startColumn = std::clamp(int{start.Column}, 0, Length(first));
  const int endColumn = std::clamp(int{end.Column}, 0, Length(last));
  const bool coversBreak = endColumn >= Length(last) && end.Line < LineCount() - 1;

  if (start.Line == end.Line && !coversBreak) {
    std::string result = first;
    if (startColumn < Length(result)) {
      result.erase(static_cast<std::size_t>(startColumn),
                   static_cast<std::size_t>(std::min(endColumn + 1, Length(result)) - startColumn));
    }
    MarkChanged();
    RepaintAll = true;
    Cursor = TextPosition{static_cast<std::int16_t>(startColumn), start.Line};
    CurrentLine = result;
    ClearSelection();
    return;
  }

  std::string tail = endColumn < Length(last) ? last.substr(static_cast<std::size_t>(endColumn + 1))
                                              : std::string();
  int widest = 0;
  if (coversBreak) {
    const std::string next = text(end.Line + 1);
    widest = Length(Joined(last, next));
    tail += next;
  }
  const std::string rest = TrimRight(tail);
  const std::string result = first.substr(0, static_cast<std::size_t>(startColumn)) + rest;
  if (Length(result) > MaxLength) {
    ShowEditError("Line too long");
    return;
  }
  for (int line = start.Line; line < end.Line; ++line) {
    widest = std::max(widest, Length(Joined(text(line), rest)));
  }
  MarkChanged();
  RepaintAll = true;
  const int lastRemoved = coversBreak ? end.Line + 1 : end.Line;
  // The last join stores the whole first line with the rest; where that does not fit, the
  // line is stored as it ends up, so that the stored text (what Escape returns to) is
  // never a cut one.
  const std::string joined = Joined(first, rest);
  ReplaceLine(start.Line, Length(joined) <= MaxLength ? joined : result);
  for (int line = lastRemoved; line > start.Line; --line) {
    RemoveLine(static_cast<std::int16_t>(line));
  }
  LongestLine =
      std::max<std::int16_t>(LongestLine, static_cast<std::int16_t>(std::min(widest, MaxLength)));
  Cursor = TextPosition{static_cast<std::int16_t>(startColumn), start.Line};
  CurrentLine = result;
  ClearSelection();
}

void TextDocument::CutSelection() {
  if (!HasSelection()) return;
  // Text that did not reach the clipboard is not deleted: there would be no way back.
  if (CopyToClipboard(*this)) DeleteSelection();
}

void TextDocument::PasteClipboard() {
  StoreCurrentLine();
  if (!GetClipboardText() || ClipboardBufferSize() == 0) return;
  const std::string text(ClipboardBufferText());
  ClearSelection();
  PrepareEdit(*this, true);
  MarkChanged();
  RepaintAll = true;
  State().AllowPastedChars();
  AnchorSelectionStart();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool lineEnd = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    const bool inserted = lineEnd ? SplitAtCursor(*this) : InsertChar(text[i]);
    if (!inserted) {
      ShowEditError("Paste failed to insert a character");
      break;
    }
    if (lineEnd) ++i;
  }
  StoreCurrentLine();
  SetSelectionEnd();
  State().AllowTypedChars();
}

}  // namespace tolmar
