// A document's lines: loading, saving, line access and edits, the status text and the line map.
#include "document/TextDocument.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "platform/FileOperations.h"
#include "platform/FileResult.h"
#include "platform/TextFile.h"
#include "style/StyleSettings.h"

namespace tolmar {

// The lines of a file by the loading rules; cut tells whether text was left out.
struct TextDocument::LoadedText {
  LineStore lines;
  bool cut = false;
  bool tooLarge = false;
};

namespace {

constexpr unsigned char CarriageReturn = 13;
constexpr unsigned char LineFeed = 10;
constexpr unsigned char CtrlZ = 26;
constexpr unsigned char Nul = 0;
// The first read asks for at least this many bytes: a source of the usual size in one read,
// into a block of the usual size. A larger ordinary file is read whole at once (and a byte
// more, which the read's falling short shows to be its end): read in pieces, its first
// piece would be copied into the larger block the next piece needs.
constexpr std::size_t FirstPiece = 64 * 1024;
// Each later read asks for this many: the rest of a large source (a document holds about
// 4 MB) in one more read. The block is only as large as the room asked for; what of it is
// never written costs no memory.
constexpr std::size_t LaterPiece = 4 * 1024 * 1024;
// A read lands this far past the stored lines, so that a line begun before the read (its
// text gathered apart, by ReadOneLine) is stored in front of what was read, never over it.
constexpr std::size_t LineRoom = TextDocument::MaxLineLength + 1;

// An empty line: like a stored line's, the character just past its end is a NUL.
std::string_view EmptyLine() {
  return "";
}

std::string_view StoredForm(std::string_view text) {
  return TrimmedRightView(text.substr(0, TextDocument::MaxLineLength));
}

// Characters whose loss costs no text: what loading drops anyway (blanks, NUL read as a
// blank) and line ends and end-of-text marks after the text has ended.
bool IsBlankLike(unsigned char c) {
  return c == ' ' || c == Nul;
}
bool IsIgnorableAfterEnd(unsigned char c) {
  return IsBlankLike(c) || c == CarriageReturn || c == LineFeed || c == CtrlZ;
}

// Reads a file (or bytes held in memory) into the room of the line store the lines go to,
// and hands it out one byte at a time or a run of read bytes at once, no further than
// MaxSourceBytes. A read of a file gets fewer bytes than it asks for only at the file's end
// or after a failure: the text ends there, and nothing more is asked for.
class ByteReader {
 public:
  ByteReader(TextFile& file, LineStore& lines) : file_(&file), lines_(lines) {}
  ByteReader(std::string_view bytes, LineStore& lines) : memory_(bytes), lines_(lines) {}

  // The next byte without taking it; false at the end of the text, after a read error or
  // at the size limit.
  bool Peek(unsigned char& c) {
    if (chunk_.empty() && !Fill()) return false;
    c = static_cast<unsigned char>(chunk_.front());
    return true;
  }
  void Take() { chunk_.remove_prefix(1); }
  // The bytes read from the next one on, reading more first when they are used up; empty
  // at the end of the text, after a read error or at the size limit. They lie in the line
  // store's room: a line among them is appended where it lies.
  std::string_view Buffered() {
    if (chunk_.empty() && !Fill()) return {};
    return chunk_;
  }
  void Skip(std::size_t count) { chunk_.remove_prefix(count); }
  // How many bytes the text holds at most, known once the first piece is read: all of them
  // when they are the whole text, otherwise as many as may be read.
  std::int64_t SizeBound() {
    Buffered();
    if (file_ == nullptr) return taken_ + static_cast<std::int64_t>(memory_.size());
    return ended_ ? taken_ : MaxSourceBytes;
  }
  bool TooLarge() const { return tooLarge_; }

 private:
  bool Fill() {
    if (ended_) return false;
    if (taken_ >= MaxSourceBytes) {
      // One more byte tells a text of exactly the limit from a larger one.
      char probe;
      tooLarge_ = file_ != nullptr ? file_->ReadBytes(&probe, 1) == 1 : !memory_.empty();
      ended_ = true;
      return false;
    }
    const std::size_t piece = PieceSize();
    // One byte more than is read, for the NUL of a last line without a line end.
    char* const room = lines_.AppendRoom(LineRoom, piece + 1).data();
    const std::size_t got =
        file_ != nullptr ? file_->ReadBytes(room, piece) : TakeFromMemory(room, piece);
    taken_ += static_cast<std::int64_t>(got);
    chunk_ = std::string_view(room, got);
    if (file_ != nullptr ? got < piece : memory_.empty()) ended_ = true;
    return got != 0;
  }

  // What the next read asks for: bytes in memory are taken at once (a large text in
  // pieces of LaterPiece).
  std::size_t PieceSize() const {
    const std::int64_t left = MaxSourceBytes - taken_;
    const std::size_t piece = file_ == nullptr ? std::min(memory_.size(), LaterPiece)
                              : taken_ == 0    ? FirstPieceOfFile()
                                               : LaterPiece;
    return static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(piece), left));
  }

  std::size_t FirstPieceOfFile() const {
    const std::int64_t held = file_->BytesLeft();
    if (held < static_cast<std::int64_t>(FirstPiece)) return FirstPiece;
    return static_cast<std::size_t>(std::min<std::int64_t>(held + 1, MaxSourceBytes));
  }

  std::size_t TakeFromMemory(char* room, std::size_t piece) {
    if (piece != 0) std::memcpy(room, memory_.data(), piece);
    memory_.remove_prefix(piece);
    return piece;
  }

  TextFile* file_ = nullptr;
  std::string_view memory_;
  LineStore& lines_;
  std::string_view chunk_;  // the bytes read and not yet taken
  std::int64_t taken_ = 0;
  bool tooLarge_ = false;
  bool ended_ = false;
};

using LoadResult = TextDocument::LoadedText;

// The bytes that a line takes as they are: all but line ends, Ctrl-Z and NUL. A table, since
// every byte of a source is tested.
constexpr std::array<bool, 256> PlainBytes = [] {
  std::array<bool, 256> plain{};
  plain.fill(true);
  for (const unsigned char c : {CarriageReturn, LineFeed, CtrlZ, Nul}) plain[c] = false;
  return plain;
}();

bool IsPlainByte(char c) {
  return PlainBytes[static_cast<unsigned char>(c)];
}

// How many plain bytes bytes begins with. Every byte that ends a run is a control
// character (below 32), so eight bytes at a time are passed over while none of them is
// one: in (word - 32 in every byte) & ~word, a byte's high bit is set for a byte below 32
// (and never for one of 32 or more unless a lower byte is below 32), the usual test of a
// whole word for a byte below a bound. The lowest byte so marked is the first control
// character (the words are loaded little-endian); from it on (a tab, say, is plain), the
// bytes are tested one at a time.
std::size_t PlainRunLength(std::string_view bytes) {
  static_assert(std::endian::native == std::endian::little);
  constexpr std::uint64_t Ones = 0x0101010101010101;
  std::size_t length = 0;
  while (length + 8 <= bytes.size()) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + length, 8);
    const std::uint64_t controls = (word - 32 * Ones) & ~word & (128 * Ones);
    if (controls != 0) {
      length += static_cast<std::size_t>(std::countr_zero(controls)) / 8;
      break;
    }
    length += 8;
  }
  while (length < bytes.size() && IsPlainByte(bytes[length])) ++length;
  return length;
}

// Takes the plain bytes that follow in the buffer at once (a source is mostly made of
// them): the line keeps what fits in its 255 characters, and cut tells whether the rest
// held more than blanks.
void TakePlainRun(ByteReader& reader, std::string& line, bool& cut) {
  const std::string_view buffered = reader.Buffered();
  const std::size_t length = PlainRunLength(buffered);
  const std::string_view run = buffered.substr(0, length);
  const std::size_t room =
      TextDocument::MaxLineLength - std::min(line.size(), TextDocument::MaxLineLength);
  line.append(run.substr(0, std::min(room, run.size())));
  if (run.size() > room && run.substr(room).find_first_not_of(' ') != std::string_view::npos) {
    cut = true;
  }
  reader.Skip(length);
}

// Reads one line into line; returns false when the text ended before the line began.
// Sets atTextEnd when a Ctrl-Z ended the text. Every byte that ends the line is taken (the
// Ctrl-Z too), so that the line can be stored in front of what follows it in the reader.
bool ReadOneLine(ByteReader& reader, std::string& line, bool& cut, bool& atTextEnd) {
  unsigned char c = 0;
  if (!reader.Peek(c) || c == CtrlZ) {
    atTextEnd = reader.Peek(c) && c == CtrlZ;
    return false;
  }
  line.clear();
  std::size_t nulEnd = 0;  // just past the last NUL kept as a blank
  while (reader.Peek(c)) {
    if (IsPlainByte(static_cast<char>(c))) {
      TakePlainRun(reader, line, cut);
      continue;
    }
    reader.Take();
    if (c == CtrlZ) {
      atTextEnd = true;
      break;
    }
    if (c == CarriageReturn) {
      if (reader.Peek(c) && c == LineFeed) reader.Take();
      break;
    }
    if (c == LineFeed) break;
    if (line.size() < TextDocument::MaxLineLength) {
      line += static_cast<char>(c == Nul ? ' ' : c);
      if (c == Nul) nulEnd = line.size();
    } else if (!IsBlankLike(c)) {
      cut = true;
    }
  }
  TrimRightInPlace(line);
  // A NUL read as a blank changes the text unless it was trailing: in a literal or a
  // comment it is the program's data.
  if (nulEnd > line.size()) nulEnd = 0;
  if (nulEnd != 0) cut = true;
  return true;
}

// After the kept text: true when anything but blanks, line ends and Ctrl-Z follows.
bool TextFollows(ByteReader& reader) {
  unsigned char c = 0;
  while (reader.Peek(c)) {
    if (!IsIgnorableAfterEnd(c)) return true;
    reader.Take();
  }
  return false;
}

// The usual line, taken where it was read into lines: plain bytes that fit in a line,
// followed in the reader by its line end. False, with nothing taken, for any other line
// (ReadOneLine reads it).
bool TakeUsualLine(ByteReader& reader, LineStore& lines) {
  const std::string_view buffered = reader.Buffered();
  const std::size_t length = PlainRunLength(buffered);
  if (length > TextDocument::MaxLineLength || length + 1 >= buffered.size()) return false;
  const auto end = static_cast<unsigned char>(buffered[length]);
  std::size_t endLength = 1;
  if (end == CarriageReturn) {
    if (static_cast<unsigned char>(buffered[length + 1]) == LineFeed) endLength = 2;
  } else if (end != LineFeed) {
    return false;
  }
  // The line's text stays where it was read; its line end (or a trailing blank) becomes its
  // NUL.
  lines.AppendInRoom(buffered.substr(0, TrimmedRightView(buffered.substr(0, length)).size()));
  reader.Skip(length + endLength);
  return true;
}

// Room in lines for the records of the text's lines at once, so that the list is not moved
// (nor, when large, mapped anew) as it grows: one for every eight bytes, about a third of a
// source's usual line length, and never more than a document holds.
void ReserveLines(ByteReader& reader, LineStore& lines) {
  const std::int64_t estimate = reader.SizeBound() / 8 + 16;
  lines.ReserveRecords(
      static_cast<std::size_t>(std::min<std::int64_t>(estimate, TextDocument::MaxLines)));
}

void ReadLines(ByteReader& reader, LoadResult& result) {
  ReserveLines(reader, result.lines);
  std::string line;
  bool atTextEnd = false;
  while (!atTextEnd) {
    if (result.lines.Count() == TextDocument::MaxLines) {
      atTextEnd = true;
      break;
    }
    if (TakeUsualLine(reader, result.lines)) continue;
    if (!ReadOneLine(reader, line, result.cut, atTextEnd)) break;
    result.lines.Append(line);
  }
  if (atTextEnd && TextFollows(reader)) result.cut = true;
  result.tooLarge = reader.TooLarge();
  if (result.tooLarge) result.cut = true;
}

void ShowSaveError(int code, const char* what, const std::string& name) {
  ShowMessageBox("Error " + NumberToText(code) + what + name, KindError | ButtonOK, AnswerOK);
}

}  // namespace

TextDocument::TextDocument(std::int16_t capacity, std::int16_t step)
    : growthStep_(step > 0 ? step : 1) {
  lines_.ReserveRecords(static_cast<std::size_t>(capacity > 0 ? capacity : 0));
}

TextDocument::~TextDocument() = default;

void TextDocument::ReserveForOneMore() {
  const std::size_t capacity = lines_.RecordCapacity();
  if (static_cast<std::size_t>(LineCount()) < capacity) return;
  // At least the creator's step; more for long texts, so that growing stays linear.
  const std::size_t step = std::max<std::size_t>(static_cast<std::size_t>(growthStep_), capacity);
  lines_.ReserveRecords(std::min<std::size_t>(capacity + step, MaxLines));
}

std::int16_t TextDocument::LoadFromFile(const std::string& fileName) {
  IOResult();  // a stale result must not be taken for this load's
  // The platform's open decides the result codes (path not found, a directory, ...).
  TextFile file;
  file.Reset(fileName);
  if (const int code = IOResult(); code != 0) {
    LastLoadFailure = LoadFailure::Open;
    return static_cast<std::int16_t>(code);
  }
  LoadResult loaded;
  {
    ByteReader reader(file, loaded.lines);
    ReadLines(reader, loaded);
  }
  // A failed read leaves its result pending.
  const int readResult = IOResult();
  file.Close();
  IOResult();
  TakeLoadedLines(loaded, fileName);
  if (readResult != 0) {
    // What was read before the failure is not the whole file: it stays as a cut document
    // (a window warns that saving it would lose text), and the code says why.
    CutOnLoad = true;
    LastLoadFailure = LoadFailure::Read;
    return static_cast<std::int16_t>(readResult == DosAccessDenied ? readResult : DosReadError);
  }
  return 0;
}

void TextDocument::LoadFromText(std::string_view bytes, const std::string& fileName) {
  LoadResult loaded;
  {
    ByteReader reader(bytes, loaded.lines);
    ReadLines(reader, loaded);
  }
  TakeLoadedLines(loaded, fileName);
}

void TextDocument::TakeLoadedLines(LoadedText& loaded, const std::string& fileName) {
  LongestLine = 0;
  if (LineCount() == 0) {
    // Loading reads no more than a document holds: the lines are taken as they are.
    std::swap(lines_, loaded.lines);
    for (int i = 0; i < LineCount(); ++i)
      LongestLine = std::max(LongestLine, static_cast<std::int16_t>(lines_.Line(i).size()));
  } else {
    for (int i = 0; i < loaded.lines.Count(); ++i) {
      if (LineCount() >= MaxLines) break;
      const std::string_view line = loaded.lines.Line(i);
      LongestLine = std::max(LongestLine, static_cast<std::int16_t>(line.size()));
      ReserveForOneMore();
      lines_.Append(line);
    }
  }
  CutOnLoad = loaded.cut;
  LastLoadFailure = loaded.tooLarge ? LoadFailure::TooLarge : LoadFailure::None;
  // Kept whole: a cut path would make a later save write another file.
  FileName = fileName;
  LoadCurrentLine();
}

void TextDocument::SaveToFile(const std::string& fileName) {
  std::string target = fileName;
  if (target.empty()) {
    if (!Modified) return;
    target = FileName;
  } else if (FileExists(target)) {
    if (ShowMessageBox("Replace " + target, KindWarning | ButtonYes | ButtonNo, AnswerNo) !=
        AnswerYes)
      return;
  }
  IOResult();  // a stale result must not be taken for this save's
  TextFile file;
  file.RewriteWhole(target);
  if (const int code = IOResult(); code != 0) {
    ShowSaveError(code, " opening ", target);
    return;
  }
  for (std::int16_t i = 0; i < LineCount(); ++i) {
    file.WriteLine(GetLine(i));
    if (const int code = IOResult(); code != 0) {
      file.Abandon();
      IOResult();
      ShowSaveError(code, " writing ", target);
      return;
    }
  }
  file.Close();
  if (const int code = IOResult(); code != 0) {
    ShowSaveError(code, " writing ", target);
    return;
  }
  Modified = false;
}

std::string TextDocument::StatusText() const {
  std::string text =
      FileName + " - " + NumberToText(Cursor.Line + 1) + ":" + NumberToText(Cursor.Column + 1);
  if (Modified) text += " (Modified)";
  return Cut(text, MaxStringLength);
}

std::string_view TextDocument::GetLine(std::int16_t index) const {
  if (index == Cursor.Line) return CurrentLine;
  return StoredLine(index);
}

std::string_view TextDocument::StoredLine(std::int16_t index) const {
  if (index < 0 || index >= LineCount()) return EmptyLine();
  return lines_.Line(index);
}

void TextDocument::ReplaceLine(std::int16_t index, std::string_view text) {
  if (index < 0 || index >= LineCount()) return;
  lines_.Replace(index, StoredForm(text));
}

bool TextDocument::InsertLine(std::int16_t index, std::string_view text) {
  if (index < 0 || index > LineCount() || LineCount() >= MaxLines) return false;
  ReserveForOneMore();
  lines_.Insert(index, StoredForm(text));
  return true;
}

void TextDocument::RemoveLine(std::int16_t index) {
  if (index < 0 || index >= LineCount()) return;
  lines_.Remove(index);
}

bool TextDocument::HasSameLines(const TextDocument& other) const {
  return lines_ == other.lines_;
}

void TextDocument::LoadCurrentLine() {
  CurrentLine = StoredLine(Cursor.Line);
}

void TextDocument::StoreCurrentLine() {
  ReplaceLine(Cursor.Line, CurrentLine);
}

void TextDocument::MarkChanged() {
  Modified = true;
  SymbolsStale = true;
}

bool TextDocument::IsProtected() const {
  return SameText(Trim(GetLine(0)), Trim(Style().AsIsBegin.View()));
}

void TextDocument::NewLineMap() {
  LineMap.emplace();
  LineMap->reserve(static_cast<std::size_t>(LineCount()));
}

void TextDocument::AddLinePair(std::int16_t sourceLine, std::int16_t outputLine) {
  if (!LineMap || static_cast<int>(LineMap->size()) >= MaxLines) return;
  LineMap->push_back(LinePair{sourceLine, outputLine});
}

std::int16_t TextDocument::MapLine(std::int16_t line, bool fromSource) const {
  if (!LineMap) return -1;
  for (const LinePair& pair : *LineMap) {
    if (fromSource && pair.SourceLine >= line) return pair.OutputLine;
    if (!fromSource && pair.OutputLine >= line) return pair.SourceLine;
  }
  return -1;
}

std::unique_ptr<TextDocument> CreateDocument(std::int16_t capacity, std::int16_t step) {
  return std::make_unique<TextDocument>(capacity, step);
}

void DestroyDocument(std::unique_ptr<TextDocument>& document) {
  document.reset();
}

}  // namespace tolmar
