// The style record's 279-byte image, its defaults, and the preference and style files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ProgramFiles.h"
#include "core/StringHelpers.h"
#include "formatter/StyleTokenSets.h"
#include "platform/FileEntry.h"
#include "platform/FileResult.h"
#include "style/StyleSettings.h"
#include "support/StyleTestFixture.h"

namespace tolmar {
namespace {

using test::StyleTestFixture;

// Stores the low byte first whatever the byte order of the machine: 11643 is 0x2D7B and becomes 7B
// 2D. The caller keeps offset + 1 inside the record.
void Put16(StyleBytes& b, std::size_t offset, int value) {
  b[offset] = static_cast<std::uint8_t>(value & 0xFF);
  b[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Lays a string down as a length byte followed by its characters and leaves the rest of the room
// as it was. ".TLR" at 161 puts 4 there and the text at 162 to 165. The text must fit the room of
// its field, or it runs into the next one.
void PutString(StyleBytes& b, std::size_t offset, std::string_view text) {
  b[offset] = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    b[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
}

// Fills consecutive bytes, so the number of values decides where the run ends: the twelve at 142
// reach 153, just before the word at 154.
void PutSwitches(StyleBytes& b, std::size_t offset, std::initializer_list<int> values) {
  for (int v : values) b[offset++] = static_cast<std::uint8_t>(v);
}

// The default record as the file format lays it down, byte by byte.
StyleBytes DefaultImage() {
  // Zeroed first, because the comparison with the real image also covers the unused bytes behind
  // the short strings.
  StyleBytes b{};
  b[0] = '4', b[1] = '.', b[2] = '0', b[3] = '0';
  PutString(b, 4,
            "\\bp\\rtl\\common;\\bp\\rtl\\str;\\bp\\rtl\\owl;\\bp\\rtl\\win;\\bp\\rtl\\win31");
  Put16(b, 132, 2);
  Put16(b, 134, 0);
  Put16(b, 136, 80);
  Put16(b, 138, 0);
  Put16(b, 140, 30);
  PutSwitches(b, 142, {0, 5, 0, 1, '-', 1, 0, 0, 1, 0, 0, 1});
  Put16(b, 154, 4);
  // Three single bytes put the next word at the odd offset 159. The format has no alignment gaps,
  // so the image cannot be a plain copy of a padded struct.
  PutSwitches(b, 156, {0, 1, 0});
  Put16(b, 159, 1);
  PutString(b, 161, ".TLR");
  PutSwitches(b, 172, {'~', 1});
  // The four markers take 11 bytes apiece, a length and room for ten characters, which leads from
  // 174 to 218.
  PutString(b, 174, "{+c}");
  PutString(b, 185, "{-c}");
  PutString(b, 196, "{+e}");
  PutString(b, 207, "{-e}");
  PutSwitches(b, 218, {1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1});
  PutSwitches(b, 229, {1, 1, 1, 1, 1, 1});
  // From here five rows of seven switches follow, starting at 235 + 7 * row; they end at 269, and
  // the nine switches of the if rule close the record at 278.
  PutSwitches(b, 235, {0, 0, 1, 0, 1, 1, 1});
  PutSwitches(b, 242, {0, 0, 1, 0, 1, 1, 1});
  PutSwitches(b, 249, {0, 0, 1, 1, 1, 1, 1});
  PutSwitches(b, 256, {0, 0, 1, 0, 1, 1, 1});
  PutSwitches(b, 263, {0, 0, 1, 1, 0, 0, 1});
  PutSwitches(b, 270, {0, 0, 1, 1, 1, 1, 1, 1, 1});
  return b;
}

// One entry of the layout table: where a field lies in the image and how to disturb it. The layout
// test relies on change altering the field in each of its bytes, not just in its value.
struct FieldPlace {
  std::string name;
  std::size_t offset;
  std::size_t width;
  std::function<void(StyleSettings&)> change;  // gives every byte of the field a new value
};

template <class T>
T As(int v) {
  return static_cast<T>(v);
}

// The argument f serves both as the member path and, through #f, as the name in the trace, so
// nested members such as IfRule.IfIndent work too. 0xA5 equals none of the one-byte defaults, and
// the cast adapts it to the type of the member.
#define BYTE_FIELD(f, o)                                               \
  FieldPlace {                                                         \
#f, o, 1, [](StyleSettings & s) { s.f = As<decltype(s.f)>(0xA5); } \
  }
// 0x1234 gives the bytes 34 and 12, which both differ from the default bytes. A small number would
// leave the high byte at zero, and the test would take that byte as not belonging to the field.
#define INT_FIELD(f, o)                                                 \
  FieldPlace {                                                          \
#f, o, 2, [](StyleSettings & s) { s.f = As<std::int16_t>(0x1234); } \
  }
// The length becomes the full room, the largest valid value, so it differs from the default length
// and still survives the way back from bytes. The fill reaches the characters past the default
// text as well.
#define STRING_FIELD(f, o, room)          \
  FieldPlace {                            \
#f, o, 1 + room, [](StyleSettings& s) { \
               s.f.Length = room;    \
               s.f.Chars.fill('Z');  \
             } \
  }

// The table of the whole record. A field added to the style needs an entry here, otherwise its
// bytes stay uncovered and the layout test fails.
std::vector<FieldPlace> AllFields() {
  std::vector<FieldPlace> fields = {
      FieldPlace{"Version", 0, 4,
                 [](StyleSettings& s) {
                   s.Version = {'X', '#', 'Y', 'Z'};
                 }},
      STRING_FIELD(SearchPath, 4, 127),
      INT_FIELD(IndentSpaces, 132),
      INT_FIELD(LineWrapIndent, 134),
      INT_FIELD(RightMargin, 136),
      INT_FIELD(LeftMargin, 138),
      INT_FIELD(MinLineLength, 140),
      BYTE_FIELD(KeepTabs, 142),
      BYTE_FIELD(Reserved1, 143),
      BYTE_FIELD(Reserved2, 144),
      BYTE_FIELD(BreakLine, 145),
      BYTE_FIELD(Filler, 146),
      BYTE_FIELD(UpCaseGotoExit, 147),
      BYTE_FIELD(BlankBeforeWith, 148),
      BYTE_FIELD(KeepBlankLines, 149),
      BYTE_FIELD(WrapToPunctuation, 150),
      BYTE_FIELD(BlankAfterWrap, 151),
      BYTE_FIELD(PadFunction, 152),
      BYTE_FIELD(ReserveDirectives, 153),
      INT_FIELD(IdentifierCase, 154),
      BYTE_FIELD(UseDictionary, 156),
      BYTE_FIELD(PromptNewWords, 157),
      BYTE_FIELD(JoinElseIf, 158),
      INT_FIELD(ReservedWordCase, 159),
      STRING_FIELD(ScratchExtension, 161, 10),
      BYTE_FIELD(BackupChar, 172),
      BYTE_FIELD(KeepInterface, 173),
      STRING_FIELD(ReservedMarker1, 174, 10),
      STRING_FIELD(ReservedMarker2, 185, 10),
      STRING_FIELD(AsIsBegin, 196, 10),
      STRING_FIELD(AsIsEnd, 207, 10),
      BYTE_FIELD(SpaceArith, 218),
      BYTE_FIELD(SpaceCompare, 219),
      BYTE_FIELD(SpaceRange, 220),
      BYTE_FIELD(SpaceBeforeAssign, 221),
      BYTE_FIELD(SpaceBeforeColon, 222),
      BYTE_FIELD(SpaceBeforeSemicolon, 223),
      BYTE_FIELD(SpaceBeforeComma, 224),
      BYTE_FIELD(SpaceAfterAssign, 225),
      BYTE_FIELD(SpaceAfterColon, 226),
      BYTE_FIELD(SpaceAfterSemicolon, 227),
      BYTE_FIELD(SpaceAfterComma, 228),
      BYTE_FIELD(LabelHang, 229),
      BYTE_FIELD(LabelBlankBefore, 230),
      BYTE_FIELD(LabelBlankAfter, 231),
      BYTE_FIELD(PrivateHang, 232),
      BYTE_FIELD(PrivateBlankBefore, 233),
      BYTE_FIELD(PrivateBlankAfter, 234),
      BYTE_FIELD(IfRule.IfBlankBefore, 270),
      BYTE_FIELD(IfRule.IfBlankAfter, 271),
      BYTE_FIELD(IfRule.IfIndent, 272),
      BYTE_FIELD(IfRule.ThenNewlineBefore, 273),
      BYTE_FIELD(IfRule.ThenNewlineAfter, 274),
      BYTE_FIELD(IfRule.ThenIndent, 275),
      BYTE_FIELD(IfRule.ElseNewlineBefore, 276),
      BYTE_FIELD(IfRule.ElseNewlineAfter, 277),
      BYTE_FIELD(IfRule.ElseIndent, 278),
  };
  // Names for the trace in the order of the BlockRules index; there must be one for each of the
  // BlockRowCount rows.
  const char* rows[] = {"loops", "subprograms", "declarations", "case", "begin .. end"};
  using Column = StyleSwitch BlockRule::*;
  // The position in this array gives the byte offset within a row, so the order has to be that of
  // the file and not merely that of the struct.
  const std::pair<const char*, Column> columns[] = {{"SpaceBefore", &BlockRule::SpaceBefore},
                                                    {"SpaceAfter", &BlockRule::SpaceAfter},
                                                    {"NewlineBefore", &BlockRule::NewlineBefore},
                                                    {"NewlineAfter", &BlockRule::NewlineAfter},
                                                    {"BlankBefore", &BlockRule::BlankBefore},
                                                    {"BlankAfter", &BlockRule::BlankAfter},
                                                    {"Indent", &BlockRule::Indent}};
  for (int row = 0; row < BlockRowCount; ++row) {
    for (int col = 0; col < 7; ++col) {
      const Column member = columns[col].second;
      // Row 4 with column 6 gives 235 + 28 + 6 = 269, the byte before the if rule. The lambda
      // takes row and member by value because it is called after the loops have ended.
      fields.push_back({std::string("BlockRules ") + rows[row] + " " + columns[col].first,
                        235 + 7 * static_cast<std::size_t>(row) + static_cast<std::size_t>(col), 1,
                        [row, member](StyleSettings& s) { s.BlockRules[row].*member = 0xA5; }});
    }
  }
  return fields;
}

// Both directions are needed: a writer and a reader sharing the same mistake would agree with each
// other but not with the image built by hand.
TEST(StyleRecordTest, DefaultRecordHasTheDefaultImage) {
  EXPECT_EQ(StyleSettings{}.ToBytes(), DefaultImage());
  EXPECT_EQ(StyleSettings::FromBytes(DefaultImage()), StyleSettings{});
}

TEST(StyleRecordTest, EveryFieldOccupiesItsOwnBytes) {
  const StyleBytes defaults = DefaultImage();
  // Marks the bytes already claimed by a field. A second claim means overlapping fields, and a
  // byte still unmarked at the end means a gap.
  std::vector<bool> covered(StyleRecordSize, false);
  for (const FieldPlace& field : AllFields()) {
    SCOPED_TRACE(field.name);
    // A fresh default record per field, so that a changed byte can come from this field alone. For
    // IndentSpaces just the bytes 132 and 133 may differ.
    StyleSettings changed;
    field.change(changed);
    const StyleBytes image = changed.ToBytes();
    for (std::size_t i = 0; i < StyleRecordSize; ++i) {
      const bool inside = i >= field.offset && i < field.offset + field.width;
      if (inside) {
        EXPECT_NE(image[i], defaults[i]) << "byte " << i;
        EXPECT_FALSE(covered[i]) << "byte " << i << " belongs to two fields";
        covered[i] = true;
      } else {
        EXPECT_EQ(image[i], defaults[i]) << "byte " << i;
      }
    }
    EXPECT_EQ(StyleSettings::FromBytes(image), changed);
  }
  for (std::size_t i = 0; i < StyleRecordSize; ++i) EXPECT_TRUE(covered[i]) << "byte " << i;
}

TEST(StyleRecordTest, IntegersAreLittleEndianAndSigned) {
  StyleSettings s;
  // -2 is 0xFFFE in 16 bits, stored as FE FF; reading it back without the sign would give 65534.
  s.LeftMargin = -2;
  s.ReservedWordCase = 0x0302;  // at the odd offset 159
  const StyleBytes image = s.ToBytes();
  EXPECT_EQ(image[138], 0xFE);
  EXPECT_EQ(image[139], 0xFF);
  EXPECT_EQ(image[159], 0x02);
  EXPECT_EQ(image[160], 0x03);
  EXPECT_EQ(StyleSettings::FromBytes(image).LeftMargin, -2);
}

TEST(StyleRecordTest, StringFieldsCutToTheirRoomAndClampLengthBytes) {
  StyleSettings s;
  // Fifteen characters for a room of ten: the assignment keeps the first ten, the dot included.
  s.ScratchExtension = ".ABCDEFGHIJKLMN";
  EXPECT_EQ(s.ScratchExtension.Text(), ".ABCDEFGHI");
  // Setting Length directly bypasses the cut made by an assignment, as a damaged file would. View
  // limits what is read, while ClampLengths corrects the stored length itself.
  s.AsIsBegin.Length = 200;
  EXPECT_EQ(s.AsIsBegin.View().size(), 10u);
  s.ClampLengths();
  EXPECT_EQ(s.AsIsBegin.Length, 10);
}

// These tests follow two shared records, the current Style() and the AcceptedSettings(). A load or
// a run start fills both, a save writes the current one and accepts it, and a reset changes the
// current one alone. The warnings collected by host and the pending IOResult are checked beside
// them, since file errors show up there.
class StyleFileTest : public StyleTestFixture {
 protected:
  // A valid record in which every field but Version differs from the default, switches
  // hold values other than 1 too, and the bytes past every string's length carry
  // leftovers that a file written back must keep.
  static StyleBytes NonDefaultImage() {
    StyleSettings s;
    // The fill has to come before the assignment; the other way round it would overwrite the text.
    s.SearchPath.Chars.fill('#');
    s.SearchPath = "/usr/src/tp/rtl;/home/ana/units";
    s.IndentSpaces = 4;
    s.LineWrapIndent = 6;
    s.RightMargin = 100;
    s.LeftMargin = 3;
    s.MinLineLength = 40;
    s.KeepTabs = 1;
    s.Reserved1 = 0x77;
    s.Reserved2 = 0x99;
    s.BreakLine = 0;
    s.Filler = '=';
    s.UpCaseGotoExit = 0;
    s.BlankBeforeWith = 2;
    // Values such as 0x80, 0xFF and 2 would be lost if reading or writing reduced a switch to 0 or
    // 1.
    s.KeepBlankLines = 0x80;
    s.WrapToPunctuation = 0;
    s.BlankAfterWrap = 1;
    s.PadFunction = 0xFF;
    s.ReserveDirectives = 0;
    s.IdentifierCase = CaseCap;
    s.UseDictionary = 1;
    s.PromptNewWords = 0;
    s.JoinElseIf = 1;
    s.ReservedWordCase = CaseUpper;
    s.ScratchExtension.Chars.fill('q');
    s.ScratchExtension = ".OUT";
    s.BackupChar = '$';
    s.KeepInterface = 0;
    s.ReservedMarker1 = "{+x}";
    // Index 9 lies behind the four characters of the text, so this changes the stored bytes but
    // not the string. It comes after the assignment so that the assignment cannot disturb it.
    s.ReservedMarker1.Chars[9] = '\x01';
    s.ReservedMarker2 = "{-x}";
    s.ReservedMarker2.Chars[5] = '\xFE';
    s.AsIsBegin = "{as is}";
    s.AsIsBegin.Chars[8] = 'k';
    s.AsIsEnd = "{end}";
    s.AsIsEnd.Chars[6] = 'j';
    s.SpaceArith = 0;
    s.SpaceCompare = 0;
    s.SpaceRange = 0;
    s.SpaceBeforeAssign = 0;
    s.SpaceBeforeColon = 1;
    s.SpaceBeforeSemicolon = 3;
    s.SpaceBeforeComma = 1;
    s.SpaceAfterAssign = 0;
    s.SpaceAfterColon = 0;
    s.SpaceAfterSemicolon = 0;
    s.SpaceAfterComma = 0;
    s.LabelHang = 0;
    s.LabelBlankBefore = 0;
    s.LabelBlankAfter = 0;
    s.PrivateHang = 0;
    s.PrivateBlankBefore = 0;
    s.PrivateBlankAfter = 0;
    for (BlockRule& row : s.BlockRules) {
      // The defaults here are 0 or 1, so turning each cell over guarantees a difference without
      // listing 35 values.
      for (StyleSwitch* cell :
           {&row.SpaceBefore, &row.SpaceAfter, &row.NewlineBefore, &row.NewlineAfter,
            &row.BlankBefore, &row.BlankAfter, &row.Indent}) {
        *cell = *cell ? 0 : 1;
      }
    }
    IfStatementRule& r = s.IfRule;
    for (StyleSwitch* cell :
         {&r.IfBlankBefore, &r.IfBlankAfter, &r.IfIndent, &r.ThenNewlineBefore, &r.ThenNewlineAfter,
          &r.ThenIndent, &r.ElseNewlineBefore, &r.ElseNewlineAfter, &r.ElseIndent}) {
      *cell = *cell ? 0 : 1;
    }
    return s.ToBytes();
  }

  static std::string Bytes(const StyleBytes& image) { return ImageText(image); }
};

// Guards the helper the other tests build on: a field left at its default would pass a round trip
// even if it were not read at all.
TEST_F(StyleFileTest, NonDefaultImageDiffersFromTheDefaultsInEveryFieldButVersion) {
  const StyleBytes image = NonDefaultImage();
  const StyleBytes defaults = DefaultImage();
  for (const FieldPlace& field : AllFields()) {
    // The version has to stay 4.00, because a load answers any other version tried here with the
    // defaults.
    if (field.name == "Version") continue;
    bool differs = false;
    for (std::size_t i = field.offset; i < field.offset + field.width; ++i) {
      differs = differs || image[i] != defaults[i];
    }
    EXPECT_TRUE(differs) << field.name;
  }
}

TEST_F(StyleFileTest, FirstSaveInAFreshProgramDirectoryWritesTheWholeRecord) {
  ASSERT_FALSE(directory.Exists("Tolmar.INI"));
  SaveSettings(PreferenceFileName());
  const std::string written = directory.Read("Tolmar.INI");
  // The size is written as a number, so a change of StyleRecordSize cannot slip through; the
  // assertion also protects the substr below.
  ASSERT_EQ(written.size(), 279u);
  EXPECT_EQ(written.substr(0, 4), "4.00");
  EXPECT_EQ(written, Bytes(DefaultImage()));
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(StyleFileTest, RecordRoundTripsByteForByte) {
  const StyleBytes image = NonDefaultImage();
  directory.Write("Tolmar.INI", Bytes(image));
  PrepareStyle();
  EXPECT_EQ(Style(), StyleSettings::FromBytes(image));
  EXPECT_EQ(AcceptedSettings(), Style());
  EXPECT_EQ(IOResult(), 0);

  // Saving under another name yields the same bytes, those behind the string ends included, and
  // leaves the preference file alone.
  SaveSettings(directory.File("Copy.STY"));
  EXPECT_EQ(directory.Read("Copy.STY"), Bytes(image));
  EXPECT_EQ(directory.Read("Tolmar.INI"), Bytes(image));
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(StyleFileTest, LoadedStyleBecomesThePreferenceOnSave) {
  const StyleBytes image = NonDefaultImage();
  directory.Write("Mine.STY", Bytes(image));
  LoadSettings(directory.File("Mine.STY"));
  SaveSettings(PreferenceFileName());
  EXPECT_EQ(directory.Read("Tolmar.INI"), Bytes(image));
}

TEST_F(StyleFileTest, MissingShortAndForeignFilesFallBackSilently) {
  const StyleBytes good = NonDefaultImage();
  const std::string goodText = Bytes(good);

  // The first 141 bytes of the file end in the low byte of MinLineLength.
  StyleBytes halfImage = good;
  // 0x0128 has the low byte 28 at offset 140 and the high byte 01 at 141. A file cut to 141 bytes
  // still holds the first and loses the second, which then comes from the default 30 as zero. The
  // field is read as 0x0028, that is 40.
  Put16(halfImage, 140, 0x0128);
  StyleBytes shortExpected = DefaultImage();
  // The expected record is the default image overlaid with what the file holds, so even a field
  // split by the cut is mixed byte by byte.
  std::copy_n(halfImage.begin(), 141, shortExpected.begin());

  StyleBytes oldVersion = good;
  oldVersion[0] = '3';
  std::string garbage(279, '\0');
  // A fixed pattern, the same in each run; its first byte is 11 and not '4', so the version cannot
  // match.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 37 + 11);

  struct Case {
    const char* name;
    bool exists;
    std::string content;
    StyleSettings expected;
  };
  const Case cases[] = {
      {"missing file", false, "", StyleSettings{}},
      {"empty file", true, "", StyleSettings{}},
      {"two bytes of the version", true, "4.", StyleSettings{}},
      {"short file fills the bytes it holds", true, Bytes(halfImage).substr(0, 141),
       StyleSettings::FromBytes(shortExpected)},
      {"version 3.00", true, Bytes(oldVersion), StyleSettings{}},
      {"foreign bytes", true, garbage, StyleSettings{}},
      {"foreign text file", true, "program Hello;\r\nbegin\r\nend.\r\n", StyleSettings{}},
      {"longer file reads one record", true, goodText + "trailing bytes",
       StyleSettings::FromBytes(good)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = directory.File("Case.STY");
    // Removes the file of the previous case. Erasing may fail when there is none, so the result is
    // fetched and dropped here, and the check after the load sees the load's own result.
    EraseFile(name);
    IOResult();
    if (c.exists) directory.Write("Case.STY", c.content);
    Style().IndentSpaces = 7;  // the load replaces whatever the record held
    LoadSettings(name);
    EXPECT_EQ(Style(), c.expected);
    EXPECT_EQ(AcceptedSettings(), c.expected);
    EXPECT_EQ(IOResult(), 0) << "a load leaves no pending result behind";
    EXPECT_TRUE(host.Boxes().empty());
    // A load must neither create the missing file nor change an existing one.
    EXPECT_EQ(directory.Exists("Case.STY"), c.exists);
    if (c.exists) {
      EXPECT_EQ(directory.Read("Case.STY"), c.content);
    }
  }
  EXPECT_EQ(StyleSettings::FromBytes(shortExpected).MinLineLength, 0x28);
}

TEST_F(StyleFileTest, OverlongLengthBytesAreClampedToTheirRoom) {
  StyleBytes image = NonDefaultImage();
  image[4] = 200;    // SearchPath, room 127
  image[161] = 255;  // ScratchExtension, room 10
  image[196] = 11;   // AsIsBegin, room 10
  // The boundary case: a length equal to the room is valid and has to stay 10.
  image[207] = 10;   // AsIsEnd exactly full
  // The ten characters at 162 to 171 are filled, so the clamped extension shows its whole room:
  // the dot and nine X.
  for (std::size_t i = 162; i < 172; ++i) image[i] = 'X';
  image[162] = '.';
  directory.Write("Tolmar.INI", Bytes(image));

  PrepareStyle();
  EXPECT_EQ(Style().SearchPath.Length, 127);
  EXPECT_EQ(Style().SearchPath.Text().size(), 127u);
  EXPECT_EQ(Style().ScratchExtension.Text(), ".XXXXXXXXX");
  EXPECT_EQ(Style().AsIsBegin.Length, 10);
  EXPECT_EQ(Style().AsIsEnd.Length, 10);
  EXPECT_EQ(AcceptedSettings(), Style());

  SaveSettings(directory.File("Clamped.STY"));
  // Just the three corrected length bytes differ from the file that was read; the characters are
  // written back unchanged.
  StyleBytes expected = image;
  expected[4] = 127;
  expected[161] = 10;
  expected[196] = 10;
  EXPECT_EQ(directory.Read("Clamped.STY"), Bytes(expected));
}

TEST_F(StyleFileTest, FailedCreateWarnsAndKeepsTheNewValues) {
  Style().IndentSpaces = 5;
  // The missing directory makes the create fail. The new values must still be in force and
  // accepted, so the user can go on working with them.
  const std::string name = directory.File("no such directory/Tolmar.INI");
  SaveSettings(name);
  ASSERT_EQ(host.Boxes().size(), 1u);
  const auto& box = host.Boxes()[0];
  EXPECT_EQ(box.Title, "Warning");
  const std::string prefix = "Cannot change preference file, IOResult = ";
  ASSERT_EQ(box.Text.substr(0, prefix.size()), prefix);
  EXPECT_EQ(box.Text.substr(prefix.size()), "3");  // path not found
  EXPECT_EQ(Style().IndentSpaces, 5);
  EXPECT_EQ(AcceptedSettings().IndentSpaces, 5);
  // Zero shows that the save has already fetched the error for its message, so it cannot surface
  // at a later file operation.
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(IsAborted(), AbortCode::No) << "a failed save is a warning, not an abort";
}

TEST_F(StyleFileTest, RunStartTakesTheDefaultsForAPreferenceFileTheValidationRefuses) {
  struct Case {
    const char* name;
    std::size_t offset;
    int value;
    bool word;
  };
  // Each case spoils one field of a record that is otherwise accepted, so the refusal can be
  // traced to that field. The left margin of 11643, for example, stands against a right margin of
  // 100.
  const Case cases[] = {
      {"left margin far past the right one", 138, 11643, true},
      {"indentation of thousands of blanks", 132, 30000, true},
      {"right margin beyond 127", 136, 1024, true},
      {"no minimum line length", 140, 0, true},
      {"backup character that is no file-name character", 172, '/', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StyleBytes image = NonDefaultImage();
    if (c.word) {
      Put16(image, c.offset, c.value);
    } else {
      image[c.offset] = static_cast<std::uint8_t>(c.value);
    }
    directory.Write("Tolmar.INI", Bytes(image));
    PrepareStyle();
    // One bad field discards the whole record, the valid values beside it included: IndentSpaces
    // is 2 again, not the 4 of the file.
    EXPECT_EQ(Style(), StyleSettings{});
    EXPECT_EQ(AcceptedSettings(), StyleSettings{});
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_EQ(directory.Read("Tolmar.INI"), Bytes(image)) << "the file is left as it is";

    // Loading the same record as a style keeps it as read: saving it then reports the fault.
    LoadSettings(PreferenceFileName());
    EXPECT_EQ(Style(), StyleSettings::FromBytes(image));
  }
  StyleBytes image = NonDefaultImage();
  // Spells the extension .pAs, so the refusal has to ignore letter case.
  image[162] = '.';
  image[163] = 'p';
  image[164] = 'A';
  image[165] = 's';
  image[161] = 4;
  directory.Write("Tolmar.INI", Bytes(image));
  PrepareStyle();
  EXPECT_EQ(Style().ScratchExtension.Text(), ".TLR") << "a scratch file never names the source";
}

TEST_F(StyleFileTest, PreferenceFileIsFoundInAnyLetterCase) {
  const StyleBytes image = NonDefaultImage();
  directory.Write("TOLMAR.INI", Bytes(image));
  PrepareStyle();
  EXPECT_EQ(Style(), StyleSettings::FromBytes(image));
  Style().IndentSpaces = 9;
  SaveSettings(PreferenceFileName());
  // On a file system that distinguishes case, a second file could appear beside the first, and a
  // later start might then read the old one.
  EXPECT_FALSE(directory.Exists("Tolmar.INI")) << "the existing file is replaced, not doubled";
  const std::string written = directory.Read("TOLMAR.INI");
  ASSERT_EQ(written.size(), StyleRecordSize);
  EXPECT_EQ(static_cast<unsigned char>(written[132]), 9);
}

TEST_F(StyleFileTest, EveryRunReadsTheFileAgain) {
  // SpaceArith is 0 in the file and 1 in memory, so the value after a start shows whether the file
  // was read. The plus token makes the switch visible in the derived set, which follows the style
  // when RebuildTokenSets is called.
  Style().SpaceArith = 0;
  SaveSettings(PreferenceFileName());
  Style().SpaceArith = 1;  // in force in memory only
  RebuildTokenSets();
  EXPECT_TRUE(SpaceBeforeSet().Contains(tk::Plus));

  // A run start reads the file and derives the token sets from what it read.
  PrepareStyle();
  EXPECT_EQ(Style().SpaceArith, 0);
  RebuildTokenSets();
  EXPECT_FALSE(SpaceBeforeSet().Contains(tk::Plus));

  // The same check for InitSettings, the other way to read the file; memory must differ from the
  // file again first.
  Style().SpaceArith = 1;
  InitSettings();
  EXPECT_EQ(Style().SpaceArith, 0);
  RebuildTokenSets();
  EXPECT_FALSE(SpaceBeforeSet().Contains(tk::Plus));
}

TEST_F(StyleFileTest, ResetTouchesOnlyTheCurrentRecord) {
  directory.Write("Tolmar.INI", Bytes(NonDefaultImage()));
  PrepareStyle();
  // A copy, because the reset changes the record that Style() gives access to.
  const StyleSettings loaded = Style();
  ResetSettings();
  EXPECT_EQ(Style().ToBytes(), DefaultImage());
  EXPECT_EQ(AcceptedSettings(), loaded);
  SaveSettings(PreferenceFileName());
  EXPECT_EQ(directory.Read("Tolmar.INI"), Bytes(DefaultImage()));
}

TEST_F(StyleFileTest, LineWidthFollowsTheMarginsAsTheyStand) {
  EXPECT_EQ(LineWidth(), 80);
  Style().LeftMargin = 10;
  EXPECT_EQ(LineWidth(), 70);
  // Past the 127 that a preference file may hold: the limit applies to a file read at the start,
  // not to a margin set in memory.
  Style().RightMargin = 255;  // a verbatim copy widens the line for a while
  EXPECT_EQ(LineWidth(), 245);
}

TEST_F(StyleFileTest, BackupExtensionReplacesTheSecondCharacter) {
  struct Case {
    const char* name;
    char backupChar;
    std::string extension;
    std::string expected;
  };
  // The result is the dot, the backup character and at most two characters from the third on:
  // .pascal becomes .~as. With nothing after the dot there is no second character to replace, so
  // the extension stays as it is.
  const Case cases[] = {
      {"default tilde", '~', ".pas", ".~as"},
      {"upper case kept", '~', ".PAS", ".~AS"},
      {"cut to four characters", '~', ".pascal", ".~as"},
      {"other backup character", '$', ".inc", ".$nc"},
      {"dot and one letter", '~', ".p", ".~"},
      {"lone dot", '~', ".", "."},
      {"no extension", '~', "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Style().BackupChar = c.backupChar;
    EXPECT_EQ(BackupExtension(c.extension), c.expected);
  }
}

}  // namespace
}  // namespace tolmar
