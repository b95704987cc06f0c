// One Pascal source file held in memory as lines, with its cursor, selection, edit buffer
// of the cursor line, flags and the map between source and reformatted lines.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/TextPosition.h"
#include "navigator/DeclarationTable.h"

namespace tolmar {

// A source line and the number of reformatted lines written when a run recorded it.
struct LinePair {
  std::int16_t SourceLine = 0;
  std::int16_t OutputLine = 0;
};

class TextDocument {
 public:
  static constexpr int MaxLines = 16380;
  static constexpr std::size_t MaxLineLength = 255;
  static constexpr std::size_t MaxFileNameLength = 80;

  // An empty document whose line list starts with room for capacity lines and grows by
  // step: cursor at (0, 0), selection cleared, empty edit buffer, all flags false.
  TextDocument(std::int16_t capacity, std::int16_t step);
  TextDocument(const TextDocument&) = delete;
  TextDocument& operator=(const TextDocument&) = delete;
  virtual ~TextDocument();

  // Appends the lines of a text file: CR LF, a lone CR and a lone LF each end a line, a
  // Ctrl-Z ends the text, a line keeps its first 255 characters, NUL reads as a blank and
  // trailing blanks go. Returns 0, or the I/O error code when the file cannot be opened
  // (the document is then unchanged). Records in CutOnLoad whether anything but blanks
  // and line ends was left out.
  std::int16_t LoadFromFile(const std::string& fileName);

  // Writes every line (GetLine) followed by CR LF. An empty name saves a modified document
  // under FileName; an explicit name of an existing file asks "Replace <name>" first. The
  // file is replaced whole, so a failure leaves the old file as it was. Reports its own
  // errors; Modified is cleared only when the file was written completely.
  void SaveToFile(const std::string& fileName);

  // "<FileName> - <line>:<column>", with " (Modified)" when modified; 1-based numbers.
  std::string StatusText() const;

  std::int16_t LineCount() const { return static_cast<std::int16_t>(Lines.size()); }
  // CurrentLine for the cursor line, the stored line otherwise; "" outside the document.
  const std::string& GetLine(std::int16_t index) const;
  // The stored line, wherever the cursor is; "" outside the document.
  const std::string& StoredLine(std::int16_t index) const;
  // Stores text without its trailing blanks (cut to 255) as line index; outside the
  // document nothing happens.
  void ReplaceLine(std::int16_t index, std::string_view text);
  // Inserts a line (trailing blanks removed, cut to 255) before index, 0..LineCount;
  // false when the document already holds MaxLines lines or index is outside.
  bool InsertLine(std::int16_t index, std::string_view text);
  // Removes line index; outside the document nothing happens.
  void RemoveLine(std::int16_t index);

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

  // The text, line 0 first; every stored line is at most 255 characters and never ends
  // with a blank. Change it through ReplaceLine, InsertLine and RemoveLine.
  std::vector<std::string> Lines;
  std::string FileName;                          // as passed to LoadFromFile, at most 80 characters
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

 private:
  void ReserveForOneMore();

  std::int16_t growthStep_;
};

// CreateDocument(capacity, step): callers use 100/50 (File Open), 50/50 (reload and
// definition search) and 200/100 (batch run).
std::unique_ptr<TextDocument> CreateDocument(std::int16_t capacity, std::int16_t step);
// Destroys the document with everything it owns; the pointer becomes empty.
void DestroyDocument(std::unique_ptr<TextDocument>& document);

}  // namespace tolmar
