// The line store of a document: loading, saving, the status text and the line map.
#include "document/TextDocument.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "platform/FileFaults.h"
#include "platform/FileNames.h"
#include "platform/FileOperations.h"
#include "platform/FileResult.h"
#include "platform/TextFile.h"
#include "style/StyleSettings.h"

namespace tolmar {

// The lines of a file by the loading rules; cut tells whether text was left out.
struct TextDocument::LoadedText {
  std::vector<std::string> lines;
  bool cut = false;
  bool tooLarge = false;
  int readError = 0;  // errno of a failed read
};

namespace {

constexpr unsigned char CarriageReturn = 13;
constexpr unsigned char LineFeed = 10;
constexpr unsigned char CtrlZ = 26;
constexpr unsigned char Nul = 0;
// A file is read in pieces of this size: a source of the usual size in one read, and a
// large one in few.
constexpr std::size_t ReadBufferSize = 64 * 1024;

const std::string& EmptyLine() {
  static const std::string empty;
  return empty;
}

std::string StoredForm(std::string_view text) {
  return TrimRight(text.substr(0, TextDocument::MaxLineLength));
}

// Characters whose loss costs no text: what loading drops anyway (blanks, NUL read as a
// blank) and line ends and end-of-text marks after the text has ended.
bool IsBlankLike(unsigned char c) {
  return c == ' ' || c == Nul;
}
bool IsIgnorableAfterEnd(unsigned char c) {
  return IsBlankLike(c) || c == CarriageReturn || c == LineFeed || c == CtrlZ;
}

// Reads a file through a fixed buffer (or bytes held in memory, without a copy), one byte at
// a time or a run of buffered bytes at once, and no further than MaxSourceBytes.
class ByteReader {
 public:
  ByteReader(std::FILE* file, std::string name)
      : file_(file),
        name_(std::move(name)),
        buffer_(std::make_unique_for_overwrite<char[]>(ReadBufferSize)) {}
  explicit ByteReader(std::string_view bytes) : memory_(bytes) {}

  // The next byte without taking it; false at the end of the file, after a read error or
  // at the size limit.
  bool Peek(unsigned char& c) {
    if (chunk_.empty() && !Fill()) return false;
    c = static_cast<unsigned char>(chunk_.front());
    return true;
  }
  void Take() { chunk_.remove_prefix(1); }
  // The bytes buffered from the next one on, filling the buffer first when it is used up;
  // empty at the end of the file, after a read error or at the size limit.
  std::string_view Buffered() {
    if (chunk_.empty() && !Fill()) return {};
    return chunk_;
  }
  void Skip(std::size_t count) { chunk_.remove_prefix(count); }
  // How many bytes the text holds at most, known once the first piece is buffered: the
  // buffered ones when they are the whole text (bytes in memory, or a file shorter than a
  // piece), otherwise as many as may be read.
  std::int64_t SizeBound() {
    Buffered();
    const bool whole = file_ == nullptr || ended_ || chunk_.size() < ReadBufferSize;
    return whole ? static_cast<std::int64_t>(chunk_.size()) : MaxSourceBytes;
  }
  // The errno of a failed read; 0 when every read succeeded.
  int Error() const { return error_; }
  bool TooLarge() const { return tooLarge_; }

 private:
  bool Fill() {
    if (error_ != 0 || ended_) return false;
    if (taken_ >= MaxSourceBytes) {
      // One more byte tells a file of exactly the limit from a larger one.
      unsigned char probe;
      tooLarge_ = file_ != nullptr ? std::fread(&probe, 1, 1, file_) == 1 : !memory_.empty();
      ended_ = true;
      return false;
    }
    const std::size_t room = static_cast<std::size_t>(std::min<std::int64_t>(
        file_ != nullptr ? ReadBufferSize : MaxSourceBytes, MaxSourceBytes - taken_));
    if (file_ != nullptr && FileFaultDue(FileOperation::Read, name_)) {
      error_ = errno;
      ended_ = true;
      return false;
    }
    chunk_ = file_ != nullptr ? FillFromFile(room) : TakeFromMemory(room);
    taken_ += static_cast<std::int64_t>(chunk_.size());
    if (chunk_.empty()) {
      if (file_ != nullptr && std::ferror(file_) != 0) error_ = errno != 0 ? errno : EIO;
      ended_ = true;
      return false;
    }
    return true;
  }

  std::string_view FillFromFile(std::size_t room) {
    return {buffer_.get(), std::fread(buffer_.get(), 1, room, file_)};
  }

  std::string_view TakeFromMemory(std::size_t room) {
    const std::string_view taken = memory_.substr(0, room);
    memory_.remove_prefix(taken.size());
    return taken;
  }

  std::FILE* file_ = nullptr;
  std::string name_;  // the file read, for the fault switch
  std::string_view memory_;
  // Not cleared when made: a read fills what is used of it, and clearing 64 KiB cost more
  // than loading a usual source.
  std::unique_ptr<char[]> buffer_;
  std::string_view chunk_;  // the bytes read and not yet taken
  std::int64_t taken_ = 0;
  int error_ = 0;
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
// Sets atTextEnd when a Ctrl-Z ended the text.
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
    if (c == CtrlZ) {
      atTextEnd = true;
      break;
    }
    reader.Take();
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

// The usual line, taken straight from the buffer into lines: plain bytes that fit in a
// line, followed in the buffer by its line end. False, with nothing taken, for any other
// line (ReadOneLine reads it).
bool TakeUsualLine(ByteReader& reader, std::vector<std::string>& lines) {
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
  lines.emplace_back(TrimmedRightView(buffered.substr(0, length)));
  reader.Skip(length + endLength);
  return true;
}

// Room in lines for the lines of the text at once, so that the list is not moved (nor, when
// large, mapped anew) as it grows: one for every eight bytes, about a third of a source's
// usual line length, and never more than a document holds.
void ReserveLines(ByteReader& reader, std::vector<std::string>& lines) {
  const std::int64_t estimate = reader.SizeBound() / 8 + 16;
  lines.reserve(static_cast<std::size_t>(std::min<std::int64_t>(estimate, TextDocument::MaxLines)));
}

LoadResult ReadLines(ByteReader& reader) {
  LoadResult result;
  ReserveLines(reader, result.lines);
  std::string line;
  bool atTextEnd = false;
  while (!atTextEnd) {
    if (static_cast<int>(result.lines.size()) == TextDocument::MaxLines) {
      atTextEnd = true;
      break;
    }
    if (TakeUsualLine(reader, result.lines)) continue;
    if (!ReadOneLine(reader, line, result.cut, atTextEnd)) break;
    result.lines.emplace_back(line);
  }
  if (atTextEnd && TextFollows(reader)) result.cut = true;
  result.tooLarge = reader.TooLarge();
  if (result.tooLarge) result.cut = true;
  result.readError = reader.Error();
  return result;
}

void ShowSaveError(int code, const char* what, const std::string& name) {
  ShowMessageBox("Error " + NumberToText(code) + what + name, KindError | ButtonOK, AnswerOK);
}

}  // namespace

TextDocument::TextDocument(std::int16_t capacity, std::int16_t step)
    : growthStep_(step > 0 ? step : 1) {
  Lines.reserve(static_cast<std::size_t>(capacity > 0 ? capacity : 0));
}

TextDocument::~TextDocument() {
  LineMap.reset();
  Lines.clear();
}

void TextDocument::ReserveForOneMore() {
  if (Lines.size() < Lines.capacity()) return;
  // At least the creator's step; more for long texts, so that growing stays linear.
  const std::size_t step =
      std::max<std::size_t>(static_cast<std::size_t>(growthStep_), Lines.capacity());
  const std::size_t grown = Lines.capacity() + step;
  Lines.reserve(std::min<std::size_t>(grown, MaxLines));
}

std::int16_t TextDocument::LoadFromFile(const std::string& fileName) {
  // The platform's open decides the result codes (path not found, a directory, ...).
  IOResult();
  {
    TextFile probe;
    probe.Reset(fileName);
    if (const int code = IOResult(); code != 0) {
      LastLoadFailure = LoadFailure::Open;
      return static_cast<std::int16_t>(code);
    }
    probe.Close();
    IOResult();
  }
  const std::string actual = ResolveExistingName(fileName);
  std::FILE* file =
      FileFaultDue(FileOperation::Open, actual) ? nullptr : OpenWithoutWaiting(actual);
  if (file == nullptr) {
    LastLoadFailure = LoadFailure::Open;
    return static_cast<std::int16_t>(DosResultFromErrno(errno));
  }
  LoadResult loaded;
  {
    ByteReader reader(file, actual);
    loaded = ReadLines(reader);
  }
  std::fclose(file);
  TakeLoadedLines(loaded, fileName);
  if (loaded.readError != 0) {
    // What was read before the failure is not the whole file: it stays as a cut document
    // (a window warns that saving it would lose text), and the code says why.
    CutOnLoad = true;
    LastLoadFailure = LoadFailure::Read;
    const int code = DosResultFromErrno(loaded.readError);
    return static_cast<std::int16_t>(code == DosAccessDenied ? code : DosReadError);
  }
  return 0;
}

void TextDocument::LoadFromText(std::string_view bytes, const std::string& fileName) {
  ByteReader reader(bytes);
  LoadResult loaded = ReadLines(reader);
  TakeLoadedLines(loaded, fileName);
}

void TextDocument::TakeLoadedLines(LoadedText& loaded, const std::string& fileName) {
  LongestLine = 0;
  if (Lines.empty()) {
    // Loading reads no more than a document holds: the lines are taken as they are.
    Lines.swap(loaded.lines);
    for (const std::string& line : Lines)
      LongestLine = std::max(LongestLine, static_cast<std::int16_t>(line.size()));
  }
  for (std::string& line : loaded.lines) {
    if (static_cast<int>(Lines.size()) >= MaxLines) break;
    if (static_cast<std::int16_t>(line.size()) > LongestLine)
      LongestLine = static_cast<std::int16_t>(line.size());
    ReserveForOneMore();
    Lines.push_back(std::move(line));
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

const std::string& TextDocument::GetLine(std::int16_t index) const {
  if (index == Cursor.Line) return CurrentLine;
  return StoredLine(index);
}

const std::string& TextDocument::StoredLine(std::int16_t index) const {
  if (index < 0 || index >= LineCount()) return EmptyLine();
  return Lines[static_cast<std::size_t>(index)];
}

void TextDocument::ReplaceLine(std::int16_t index, std::string_view text) {
  if (index < 0 || index >= LineCount()) return;
  Lines[static_cast<std::size_t>(index)] = StoredForm(text);
}

bool TextDocument::InsertLine(std::int16_t index, std::string_view text) {
  if (index < 0 || index > LineCount() || LineCount() >= MaxLines) return false;
  // Made before the list grows: text may view a stored line, and growing moves the lines
  // (a short one's text with it).
  std::string stored = StoredForm(text);
  ReserveForOneMore();
  Lines.insert(Lines.begin() + index, std::move(stored));
  return true;
}

void TextDocument::RemoveLine(std::int16_t index) {
  if (index < 0 || index >= LineCount()) return;
  Lines.erase(Lines.begin() + index);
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
