// The style record's file image, the program-wide working copy and the preference file.
#include "style/StyleSettings.h"

#include <algorithm>

#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "core/StringHelpers.h"
#include "platform/FileResult.h"
#include "platform/TextFile.h"
#include "style/StyleValidation.h"

namespace tolmar {
namespace {

struct StyleState {
  StyleSettings current;
  StyleSettings accepted;
};

StyleState state;

// Walks the fields of a record in file order, handing each stored item to io. The same walk
// writes and reads the image, so the two can never disagree about the layout.
template <class Rule, class Io>
constexpr void TransferBlockRule(Rule& r, Io& io) {
  io(r.SpaceBefore);
  io(r.SpaceAfter);
  io(r.NewlineBefore);
  io(r.NewlineAfter);
  io(r.BlankBefore);
  io(r.BlankAfter);
  io(r.Indent);
}

template <class Rule, class Io>
constexpr void TransferIfRule(Rule& r, Io& io) {
  io(r.IfBlankBefore);
  io(r.IfBlankAfter);
  io(r.IfIndent);
  io(r.ThenNewlineBefore);
  io(r.ThenNewlineAfter);
  io(r.ThenIndent);
  io(r.ElseNewlineBefore);
  io(r.ElseNewlineAfter);
  io(r.ElseIndent);
}

template <class Record, class Io>
constexpr void TransferFields(Record& s, Io& io) {
  io(s.Version);
  io(s.SearchPath);
  io(s.IndentSpaces);
  io(s.LineWrapIndent);
  io(s.RightMargin);
  io(s.LeftMargin);
  io(s.MinLineLength);
  io(s.KeepTabs);
  io(s.Reserved1);
  io(s.Reserved2);
  io(s.BreakLine);
  io(s.Filler);
  io(s.UpCaseGotoExit);
  io(s.BlankBeforeWith);
  io(s.KeepBlankLines);
  io(s.WrapToPunctuation);
  io(s.BlankAfterWrap);
  io(s.PadFunction);
  io(s.ReserveDirectives);
  io(s.IdentifierCase);
  io(s.UseDictionary);
  io(s.PromptNewWords);
  io(s.JoinElseIf);
  io(s.ReservedWordCase);
  io(s.ScratchExtension);
  io(s.BackupChar);
  io(s.KeepInterface);
  io(s.ReservedMarker1);
  io(s.ReservedMarker2);
  io(s.AsIsBegin);
  io(s.AsIsEnd);
  io(s.SpaceArith);
  io(s.SpaceCompare);
  io(s.SpaceRange);
  io(s.SpaceBeforeAssign);
  io(s.SpaceBeforeColon);
  io(s.SpaceBeforeSemicolon);
  io(s.SpaceBeforeComma);
  io(s.SpaceAfterAssign);
  io(s.SpaceAfterColon);
  io(s.SpaceAfterSemicolon);
  io(s.SpaceAfterComma);
  io(s.LabelHang);
  io(s.LabelBlankBefore);
  io(s.LabelBlankAfter);
  io(s.PrivateHang);
  io(s.PrivateBlankBefore);
  io(s.PrivateBlankAfter);
  for (auto& row : s.BlockRules) TransferBlockRule(row, io);
  TransferIfRule(s.IfRule, io);
}

// Counts the bytes the walk stores, so that the layout is checked when compiling.
struct ImageCounter {
  std::size_t size = 0;
  constexpr void operator()(std::uint8_t) { size += 1; }
  constexpr void operator()(char) { size += 1; }
  constexpr void operator()(std::int16_t) { size += 2; }
  template <std::size_t N>
  constexpr void operator()(const std::array<char, N>&) {
    size += N;
  }
  template <std::size_t Room>
  constexpr void operator()(const StyleString<Room>&) {
    size += 1 + Room;
  }
};

constexpr std::size_t CountedImageSize() {
  const StyleSettings s;
  ImageCounter counter;
  TransferFields(s, counter);
  return counter.size;
}
static_assert(CountedImageSize() == StyleRecordSize, "the style record is 279 bytes");

class ImageWriter {
 public:
  explicit ImageWriter(StyleBytes& bytes) : bytes_(bytes) {}
  void operator()(std::uint8_t v) { Put(v); }
  void operator()(char c) { Put(static_cast<std::uint8_t>(c)); }
  void operator()(std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    Put(static_cast<std::uint8_t>(u & 0xFF));
    Put(static_cast<std::uint8_t>(u >> 8));
  }
  template <std::size_t N>
  void operator()(const std::array<char, N>& chars) {
    for (char c : chars) (*this)(c);
  }
  template <std::size_t Room>
  void operator()(const StyleString<Room>& s) {
    Put(s.Length);
    (*this)(s.Chars);
  }

 private:
  void Put(std::uint8_t b) { bytes_[position_++] = b; }
  StyleBytes& bytes_;
  std::size_t position_ = 0;
};

class ImageReader {
 public:
  explicit ImageReader(const StyleBytes& bytes) : bytes_(bytes) {}
  void operator()(std::uint8_t& v) { v = Get(); }
  void operator()(char& c) { c = static_cast<char>(Get()); }
  void operator()(std::int16_t& v) {
    const std::uint8_t low = Get();
    const std::uint8_t high = Get();
    v = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  }
  template <std::size_t N>
  void operator()(std::array<char, N>& chars) {
    for (char& c : chars) (*this)(c);
  }
  template <std::size_t Room>
  void operator()(StyleString<Room>& s) {
    s.Length = Get();
    (*this)(s.Chars);
  }

 private:
  std::uint8_t Get() { return bytes_[position_++]; }
  const StyleBytes& bytes_;
  std::size_t position_ = 0;
};

bool HasCurrentVersion(const StyleSettings& s) {
  return std::string_view(s.Version.data(), s.Version.size()) == StyleVersion;
}

}  // namespace

StyleBytes StyleSettings::ToBytes() const {
  StyleBytes bytes{};
  ImageWriter writer(bytes);
  TransferFields(*this, writer);
  return bytes;
}

StyleSettings StyleSettings::FromBytes(const StyleBytes& bytes) {
  StyleSettings s;
  ImageReader reader(bytes);
  TransferFields(s, reader);
  return s;
}

void StyleSettings::ClampLengths() {
  SearchPath.ClampLength();
  ScratchExtension.ClampLength();
  ReservedMarker1.ClampLength();
  ReservedMarker2.ClampLength();
  AsIsBegin.ClampLength();
  AsIsEnd.ClampLength();
}

StyleSettings& Style() {
  return state.current;
}

const StyleSettings& AcceptedSettings() {
  return state.accepted;
}

std::int16_t LineWidth() {
  return static_cast<std::int16_t>(state.current.RightMargin - state.current.LeftMargin);
}

void InitSettings() {
  PrepareStyle();
}

void PrepareStyle() {
  LoadSettings(PreferenceFileName());
  // The program writes the preference file only after validation, so a file whose values
  // the validation refuses was damaged outside it; formatting by it could write lines of
  // any length, a break line the scanner takes for a comment, or the scratch file over the
  // source. Such a file counts as one of another version.
  if (!SettingsAreValid()) {
    ResetSettings();
    state.accepted = state.current;
  }
}

StyleSettings LoadRunStyle() {
  PrepareStyle();
  return state.current;
}

void ResetSettings() {
  state.current = StyleSettings{};
}

void LoadSettings(const std::string& fileName) {
  ResetSettings();
  IOResult();
  std::string content;
  if (!ReadFileBytes(fileName, content)) {
    IOResult();
    ResetSettings();
    state.accepted = state.current;
    return;
  }
  // A short file overlays only the bytes it holds on the defaults, byte for byte, so a
  // field it cuts in two keeps its default high byte.
  StyleBytes image = state.current.ToBytes();
  const std::size_t held = std::min(content.size(), image.size());
  std::copy_n(content.begin(), held, image.begin());
  state.current = StyleSettings::FromBytes(image);
  if (!HasCurrentVersion(state.current)) ResetSettings();
  state.current.ClampLengths();
  state.accepted = state.current;
}

void SaveSettings(const std::string& fileName) {
  if (!ValidateSettings()) {
    state.current = state.accepted;
    return;
  }
  IOResult();
  state.accepted = state.current;
  const StyleBytes image = state.current.ToBytes();
  const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
  if (!WriteFileWhole(fileName, bytes)) {
    int code = IOResult();
    if (code == DosOK) code = DosWriteError;
    ShowMessageBox("Cannot change preference file, IOResult = " + NumberToText(code),
                   KindWarning | ButtonOK, AnswerOK);
  }
  IOResult();
}

std::string BackupExtension(std::string_view extension) {
  std::string result(extension.substr(0, 4));
  if (result.size() >= 2) result[1] = state.current.BackupChar;
  return result;
}

std::string BackupFileName(const std::string& sourceName) {
  return SiblingFileName(sourceName, BackupExtension(WholeExtension(sourceName)));
}

std::string ScratchFileNameOf(const std::string& sourceName) {
  return SiblingFileName(sourceName, state.current.ScratchExtension.Text());
}

}  // namespace tolmar
