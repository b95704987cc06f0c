// One Pascal source file held in memory as lines, with its cursor, selection, edit buffer
// of the cursor line, flags and the map between source and reformatted lines.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextPosition.h"
#include "document/DeclarationTable.h"
#include "document/LineStore.h"

namespace tolmar {

// A source line and the number of reformatted lines written when a run recorded it.
struct LinePair {
  std::int16_t SourceLine = 0;
  std::int16_t OutputLine = 0;
};

// The most bytes loading takes from a file: far above the largest text a document holds
// (16,380 lines of 255 characters, about 4 MB), so that no source is refused that could be
// loaded whole, yet a huge or endless file (a disk image, a link to a device) is read in
// bounded time and never ends up as a document.
constexpr std::int64_t MaxSourceBytes = 64 * 1024 * 1024;

// What kept the last LoadFromFile from taking the file whole.
enum class LoadFailure {
  None,
  Open,      // the file could not be opened (LoadFromFile returned the code)
  Read,      // a read failed after the open (LoadFromFile returned the code; CutOnLoad)
  TooLarge,  // the file yields more than MaxSourceBytes (CutOnLoad is set too)
};

class TextDocument {
 public:
  static constexpr int MaxLines = 16380;
  static constexpr std::size_t MaxLineLength = 255;
  // What loading read: the lines and whether text was left out.
  struct LoadedText;

  // An empty document whose line list starts with room for capacity lines and grows by
  // step: cursor at (0, 0), selection cleared, empty edit buffer, all flags false.
  TextDocument(std::int16_t capacity, std::int16_t step);
  TextDocument(const TextDocument&) = delete;
  TextDocument& operator=(const TextDocument&) = delete;
  virtual ~TextDocument();

  // Appends the lines of a text file: CR LF, a lone CR and a lone LF each end a line, a
  // Ctrl-Z ends the text, a line keeps its first 255 characters, NUL reads as a blank and
  // trailing blanks go. What is past 255 characters is only examined, never stored, and
  // no more than MaxSourceBytes are read. Returns 0, or the I/O error code when the file
  // cannot be opened (the document is then unchanged) or a read fails (the document holds
  // what was read, with CutOnLoad set); LastLoadFailure tells which. Records in CutOnLoad whether
  // anything but blanks and line ends was left out or changed (a NUL that is not trailing reads as
  // a blank, which changes the text).
  std::int16_t LoadFromFile(const std::string& fileName);
  // Appends the lines of bytes held in memory by the same rules, as if a file of that
  // content were loaded; FileName := fileName. Sets CutOnLoad as loading a file does.
  void LoadFromText(std::string_view bytes, const std::string& fileName);

  // Writes every line (GetLine) followed by CR LF. An empty name saves a modified document
  // under FileName; an explicit name of an existing file asks "Replace <name>" first. The
  // file is replaced whole, so a failure leaves the old file as it was. Reports its own
  // errors; Modified is cleared only when the file was written completely.
  void SaveToFile(const std::string& fileName);

  // "<FileName> - <line>:<column>", with " (Modified)" when modified; 1-based numbers.
  std::string StatusText() const;

  std::int16_t LineCount() const { return static_cast<std::int16_t>(lines_.Count()); }
  // A line's text is viewed where the document keeps it: a view is valid until the next
  // edit (of CurrentLine too, for GetLine), and the character just past its end is a NUL.
  // CurrentLine for the cursor line, the stored line otherwise; "" outside the document.
  std::string_view GetLine(std::int16_t index) const;
  // The stored line, wherever the cursor is; "" outside the document.
  std::string_view StoredLine(std::int16_t index) const;
  // Stores text without its trailing blanks (cut to 255) as line index; outside the
  // document nothing happens.
  void ReplaceLine(std::int16_t index, std::string_view text);
  // Inserts a line (trailing blanks removed, cut to 255) before index, 0..LineCount;
  // false when the document already holds MaxLines lines or index is outside. Like
  // ReplaceLine, it takes a text that views one of the document's own lines.
  bool InsertLine(std::int16_t index, std::string_view text);
  // Removes line index; outside the document nothing happens.
  void RemoveLine(std::int16_t index);
  // True when both hold the same stored lines.
  bool HasSameLines(const TextDocument& other) const;

  // CurrentLine := the stored cursor line (reverts the cursor line's edits).
  void LoadCurrentLine();
  // Stores CurrentLine as the cursor line.
  void StoreCurrentLine();
  // Modified and SymbolsStale := true. Every edit calls it first.
  void MarkChanged();
  // True when the trimmed first line equals the trimmed AsIsBegin marker, case ignored.
  bool IsProtected() const;

  // Replaces the line map by a new empty one with room for LineCount pairs.
  void NewLineMap();
  // Appends a pair to the line map (nothing without a map, or once it holds MaxLines).
  void AddLinePair(std::int16_t sourceLine, std::int16_t outputLine);
  // The output line of the first pair at or after a source line (fromSource), or the
  // source line of the first pair at or after an output line; -1 when none or no map.
  std::int16_t MapLine(std::int16_t line, bool fromSource) const;

  // ---- Cursor, selection, editing and clipboard commands (DocumentEditing.cpp) ----
  // Every edit works on a document that has at least one line: one that inserts text
  // gives a document without lines one empty line first; one that only deletes does
  // nothing there. No edit makes a line longer than 255 characters: an edit that would is
  // refused with "Line too long", and nothing is cut.

  std::int16_t CursorColumn() const { return Cursor.Column; }
  std::int16_t CursorLine() const { return Cursor.Line; }
  TextPosition CursorPosition() const { return Cursor; }
  // Moves the cursor without scrolling: a different requested line stores the old cursor
  // line first and loads the new one after clamping.
  void PlaceCursor(std::int16_t column, std::int16_t line);
  // Column at least 0 and at most LongestLine, line within the document.
  void ClampPosition(TextPosition& position) const;
  void ClampCursor();
  // One character back; from column 0 to the last character of the previous stored line.
  void StepBack(TextPosition& position) const;

  // Selection: the inclusive characters from SelStart to SelEnd; empty when SelEnd is
  // before SelStart.
  void ClearSelection();
  // Selection start at the cursor; beyond the end of its line, column 0 of the next line.
  void AnchorSelectionStart();
  // Selection end at the character before the cursor.
  void SetSelectionEnd();
  bool HasSelection() const;

  // Types one character at the cursor (tab and 32..127; 1..255 during a paste). False
  // when refused: a character outside the set (silently), or no room on the line ("Line
  // too long": the line holds 254 or more characters, or the cursor is at column 255).
  bool InsertChar(char c);
  // Enter: the text from the cursor on moves to a new next line; the cursor goes to its
  // column 0. Refused with "Too many lines" when the document holds MaxLines lines.
  void SplitLine();
  // Appends the next line to the cursor line; refused when the two do not fit in 255.
  void JoinWithNext();
  // Deletes the character before the cursor; at column 0 joins the line onto the
  // previous one.
  void Backspace();
  // Deletes the character at the cursor; at or beyond the end joins the next line.
  void DeleteChar();
  // Ctrl+Y: removes the cursor line with its unsaved edits.
  void DeleteLine();

  // Edit menu. The selection is taken as far as the document still holds it: lines that
  // no longer exist are left out, characters beyond a line's end are not there.
  // Copy refuses a selection whose whole lines (+2 each, +1) reach 65,528 bytes with
  // "Selection too large for clipboard".
  void CopySelection();
  // Clear: the cursor ends where the selection began.
  void DeleteSelection();
  // Copy, then Clear; the text is only deleted when it reached the clipboard.
  void CutSelection();
  // Inserts the clipboard text at the cursor (CR LF splits the line) and selects it.
  void PasteClipboard();

  std::string FileName;                          // as passed to LoadFromFile, whole
  std::int16_t LongestLine = 0;                  // set by loading, raised by edits, never lowered
  DeclarationTable Symbols;                      // the declarations, built or read by EnsureSymbols
  std::optional<std::vector<LinePair>> LineMap;  // absent until a reformat run starts
  TextPosition SelStart{0, 0};                   // first selected character, inclusive
  TextPosition SelEnd{-1, 0};                    // last selected character; before SelStart: none
  bool Modified = false;                         // the text differs from the file
  bool SymbolsStale = false;  // the text changed since the declarations were built
  bool RepaintAll = false;    // an edit changed more than the cursor line
  TextPosition Cursor{0, 0};  // the insertion point, 0-based
  std::string CurrentLine;    // edit buffer: the working text of the cursor line
  // Loading left out more than trailing blanks (a line over 255 characters, lines past
  // MaxLines, text after a Ctrl-Z, or a read error): the document is not the whole file,
  // so it must not be reformatted over the file.
  bool CutOnLoad = false;
  LoadFailure LastLoadFailure = LoadFailure::None;

 private:
  void ReserveForOneMore();
  void TakeLoadedLines(LoadedText& loaded, const std::string& fileName);

  // The text, line 0 first; every stored line is at most 255 characters and never ends
  // with a blank.
  LineStore lines_;
  std::int16_t growthStep_;
};

// CreateDocument(capacity, step): callers use 100/50 (File Open), 50/50 (reload and
// definition search) and 200/100 (batch run).
std::unique_ptr<TextDocument> CreateDocument(std::int16_t capacity, std::int16_t step);
// Destroys the document with everything it owns; the pointer becomes empty.
void DestroyDocument(std::unique_ptr<TextDocument>& document);

}  // namespace tolmar
