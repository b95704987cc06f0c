// The style record that drives every formatting decision, its 279-byte file image, and the
// program-wide working copy that the preference file backs.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolmar {

// The size of the record and of every preference and style file.
constexpr std::size_t StyleRecordSize = 279;
using StyleBytes = std::array<std::uint8_t, StyleRecordSize>;

// The version text the first four bytes of a current record hold.
constexpr std::string_view StyleVersion = "4.00";

// A boolean field: 0 is off, any other value is on. The stored byte is kept as read, so a
// file written back holds the same byte.
using StyleSwitch = std::uint8_t;

// A length-prefixed string field: one length byte and room for Room characters. Bytes past
// the length are not significant but are kept, so that a record is written back as read.
template <std::size_t Room>
struct StyleString {
  std::uint8_t Length = 0;
  std::array<char, Room> Chars{};

  constexpr StyleString() = default;
  constexpr StyleString(std::string_view text) { Assign(text); }

  // The text; a length byte beyond the room counts as the room.
  std::string_view View() const {
    return std::string_view(Chars.data(), std::min<std::size_t>(Length, Room));
  }
  std::string Text() const { return std::string(View()); }

  // Takes text cut to the room; the bytes past the new length stay as they were.
  constexpr void Assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), Room);
    for (std::size_t i = 0; i < n; ++i) Chars[i] = text[i];
    Length = static_cast<std::uint8_t>(n);
  }
  constexpr StyleString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  // A length byte beyond the room becomes the room (a file is outside input).
  constexpr void ClampLength() {
    if (Length > Room) Length = static_cast<std::uint8_t>(Room);
  }

  friend constexpr bool operator==(const StyleString&, const StyleString&) = default;
};

// One row of the block rules: which of the row's tokens get blanks, line ends, blank lines
// and indentation. Only BlankBefore, BlankAfter and Indent are shown in a dialog.
struct BlockRule {
  StyleSwitch SpaceBefore = 0;
  StyleSwitch SpaceAfter = 0;
  StyleSwitch NewlineBefore = 0;
  StyleSwitch NewlineAfter = 0;
  StyleSwitch BlankBefore = 0;
  StyleSwitch BlankAfter = 0;
  StyleSwitch Indent = 0;

  friend constexpr bool operator==(const BlockRule&, const BlockRule&) = default;
};

// The rows of BlockRules, in file order.
enum BlockRow : int {
  LoopsRow = 0,         // for repeat while
  SubprogramsRow = 1,   // constructor destructor function procedure
  DeclarationsRow = 2,  // const exports label type uses var
  CaseRow = 3,          // case
  BeginEndRow = 4,      // begin
};
constexpr int BlockRowCount = 5;

// The nine switches of the 'if' statement layout, in file order.
struct IfStatementRule {
  StyleSwitch IfBlankBefore = 0;
  StyleSwitch IfBlankAfter = 0;
  StyleSwitch IfIndent = 1;
  StyleSwitch ThenNewlineBefore = 1;
  StyleSwitch ThenNewlineAfter = 1;
  StyleSwitch ThenIndent = 1;
  StyleSwitch ElseNewlineBefore = 1;
  StyleSwitch ElseNewlineAfter = 1;
  StyleSwitch ElseIndent = 1;

  friend constexpr bool operator==(const IfStatementRule&, const IfStatementRule&) = default;
};

// Values of IdentifierCase (all five) and ReservedWordCase (the first four).
enum CaseRule : std::int16_t {
  CaseUpper = 0,
  CaseLower = 1,
  CaseCap = 2,
  CaseAsIs = 3,
  CaseEchoFirst = 4,
};

// The style record. Members are in file order; the comments give each field's offset in
// the 279-byte image. A default-constructed record is the default style.
struct StyleSettings {
  std::array<char, 4> Version{'4', '.', '0', '0'};  // 0
  StyleString<127> SearchPath{
      "\\bp\\rtl\\common;\\bp\\rtl\\str;\\bp\\rtl\\owl;\\bp\\rtl\\win;\\bp\\rtl\\win31"};  // 4
  std::int16_t IndentSpaces = 2;                // 132: 0..10 blanks per level
  std::int16_t LineWrapIndent = 0;              // 134: 0..20 extra for continuation lines
  std::int16_t RightMargin = 80;                // 136: below 128, last column of output
  std::int16_t LeftMargin = 0;                  // 138: 0..RightMargin, column of level 0
  std::int16_t MinLineLength = 30;              // 140: room a wrapped line always keeps
  StyleSwitch KeepTabs = 0;                     // 142
  std::uint8_t Reserved1 = 5;                   // 143: no effect, kept as read
  std::uint8_t Reserved2 = 0;                   // 144: no effect, kept as read
  StyleSwitch BreakLine = 1;                    // 145
  char Filler = '-';                            // 146
  StyleSwitch UpCaseGotoExit = 1;               // 147
  StyleSwitch BlankBeforeWith = 0;              // 148
  StyleSwitch KeepBlankLines = 0;               // 149
  StyleSwitch WrapToPunctuation = 1;            // 150
  StyleSwitch BlankAfterWrap = 0;               // 151
  StyleSwitch PadFunction = 0;                  // 152
  StyleSwitch ReserveDirectives = 1;            // 153
  std::int16_t IdentifierCase = CaseEchoFirst;  // 154
  StyleSwitch UseDictionary = 0;                // 156
  StyleSwitch PromptNewWords = 1;               // 157
  StyleSwitch JoinElseIf = 0;                   // 158
  std::int16_t ReservedWordCase = CaseLower;    // 159
  StyleString<10> ScratchExtension{".TLR"};     // 161
  char BackupChar = '~';                        // 172
  StyleSwitch KeepInterface = 1;                // 173
  StyleString<10> ReservedMarker1{"{+c}"};      // 174: no effect, kept as read
  StyleString<10> ReservedMarker2{"{-c}"};      // 185: no effect, kept as read
  StyleString<10> AsIsBegin{"{+e}"};            // 196
  StyleString<10> AsIsEnd{"{-e}"};              // 207
  StyleSwitch SpaceArith = 1;                   // 218
  StyleSwitch SpaceCompare = 1;                 // 219
  StyleSwitch SpaceRange = 1;                   // 220
  StyleSwitch SpaceBeforeAssign = 1;            // 221
  StyleSwitch SpaceBeforeColon = 0;             // 222
  StyleSwitch SpaceBeforeSemicolon = 0;         // 223
  StyleSwitch SpaceBeforeComma = 0;             // 224
  StyleSwitch SpaceAfterAssign = 1;             // 225
  StyleSwitch SpaceAfterColon = 1;              // 226
  StyleSwitch SpaceAfterSemicolon = 1;          // 227
  StyleSwitch SpaceAfterComma = 1;              // 228
  StyleSwitch LabelHang = 1;                    // 229
  StyleSwitch LabelBlankBefore = 1;             // 230
  StyleSwitch LabelBlankAfter = 1;              // 231
  StyleSwitch PrivateHang = 1;                  // 232
  StyleSwitch PrivateBlankBefore = 1;           // 233
  StyleSwitch PrivateBlankAfter = 1;            // 234
  std::array<BlockRule, BlockRowCount> BlockRules{{
      {0, 0, 1, 0, 1, 1, 1},  // 235 loops
      {0, 0, 1, 0, 1, 1, 1},  // 242 subprograms
      {0, 0, 1, 1, 1, 1, 1},  // 249 declarations
      {0, 0, 1, 0, 1, 1, 1},  // 256 case
      {0, 0, 1, 1, 0, 0, 1},  // 263 begin .. end
  }};
  IfStatementRule IfRule{};  // 270

  // The 279-byte image, every byte as the fields hold it.
  StyleBytes ToBytes() const;
  // The record an image holds, length bytes as they stand (not yet clamped).
  static StyleSettings FromBytes(const StyleBytes& bytes);

  // Clamps every string field's length byte to its room.
  void ClampLengths();

  friend bool operator==(const StyleSettings&, const StyleSettings&) = default;
};

// The current program-wide settings: dialogs edit these fields directly, formatting reads
// them. PrepareStyle refills them from the preference file at the start of every run.
StyleSettings& Style();

// The last settings loaded or accepted by validation; what a failed edit returns to.
const StyleSettings& AcceptedSettings();

// RightMargin - LeftMargin of the current record, as the margins stand now: a caller that
// sets a margin for a while (a verbatim copy) gets the width that follows from it.
std::int16_t LineWidth();

// Program start: loads the preference file (or the defaults). The formatter derives its
// token sets from them (RebuildTokenSets), at start-up and at every run start.
// The parser's nesting stack is a fixed array of 100 entries owned by the parser itself,
// so nothing has to be reserved for it here.
void InitSettings();

// Reads the preference file with LoadSettings. A file
// whose values the validation refuses gives the defaults, silently, as a file of another
// version does. Called by InitSettings and at the start of every parser run.
void PrepareStyle();

// The style a parser run formats by: the preference file read again with PrepareStyle, as
// at the start of every run, and returned. A caller changes its copy where its runs differ
// (a batch never asks for the spelling of new words).
StyleSettings LoadRunStyle();

// Fills the current settings from a preference or style file, silently falling back to the
// defaults when the file is missing, unreadable or of another version. A file shorter than
// a record fills the bytes it holds; a length byte beyond its field's room is clamped.
// AcceptedSettings then equals the result. Leaves no pending file-operation result.
void LoadSettings(const std::string& fileName);

// Validates the current settings. If valid, they become AcceptedSettings and are written
// as the whole file (a warning "Cannot change preference file, IOResult = <n>" when that
// fails); if not, the first fault has been reported and the settings return to
// AcceptedSettings, nothing written.
void SaveSettings(const std::string& fileName);

// Every field of the current settings to its default.
void ResetSettings();

// The extension of a backup: the first four characters of extension with the second one
// replaced by BackupChar (".pas" gives ".~as" with the default '~').
std::string BackupExtension(std::string_view extension);

// The names built from a source's whole path (never cut: on this file system a cut name
// would name another file): its backup beside it (the extension made a backup extension),
// and its reformatted file beside it (the extension replaced by ScratchExtension).
std::string BackupFileName(const std::string& sourceName);
std::string ScratchFileNameOf(const std::string& sourceName);

}  // namespace tolmar
