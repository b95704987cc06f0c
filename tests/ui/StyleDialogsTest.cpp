// The style dialogs: values into the controls, the read lengths and number rules back,
// OK through validation with roll-back, Cancel, and the note dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessageHost.h"
#include "core/ProgramFiles.h"
#include "support/StyleTestFixture.h"
#include "ui/NoteDialogs.h"
#include "ui/StyleDialogs.h"
#include "ui/support/ScriptedDialogHost.h"

namespace tolmar {
namespace {

using test::MemoryDialogControls;
using test::ScriptedDialogHost;

// Runs the style dialogs by command number and checks what they show and what they store. A test
// queues a step on the scripted host first, because the host takes the front step when the dialog
// runs; the step types or clicks in memory controls and then answers with OK or Cancel. Results
// are looked for in the live Style(), in AcceptedSettings() and in the preference file read back
// as a record. Tables that press OK in a style dialog call ResetSettings() per row, so a row does
// not build on the one before.
class StyleDialogsTest : public test::StyleTestFixture {
 protected:
  // The preference file as a record; the defaults when it does not exist.
  StyleSettings SavedSettings() {
    const std::string bytes = directory.Read("Tolmar.INI");
    StyleBytes image{};
    // A file of another length also gives the defaults. The check comes before the copy because a
    // longer file would run past the end of the image.
    if (bytes.size() != StyleRecordSize) return StyleSettings{};
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return StyleSettings::FromBytes(image);
  }
  bool PreferenceFileExists() { return directory.Exists("Tolmar.INI"); }

  // Installs itself as the dialog host when the fixture is built, so RunStyleDialog reaches it
  // without being handed it. A dialog run with no step queued is answered with Cancel.
  ScriptedDialogHost dialogs;
};

// Cancel is enough here, since resource and caption are recorded right after set-up, before the
// step acts.
TEST_F(StyleDialogsTest, EachCommandRunsItsDialogWithItsCaption) {
  struct Row {
    int Command;
    const char* Resource;
    const char* Caption;
  };
  const Row rows[] = {{303, "GENERAL", "General"},
                      {307, "SPACES", "Spaces"},
                      {308, "IF_STATEMENTS", "'if' Statements"},
                      {301, "BLOCKS", "Indentation"},
                      {302, "CAP_RULES", "Capitalization Rules"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Resource);
    dialogs.Cancel();
    EXPECT_EQ(RunStyleDialog(row.Command), IdCancel);
    ASSERT_FALSE(dialogs.Dialogs().empty());
    EXPECT_EQ(dialogs.Dialogs().back().Resource, row.Resource);
    EXPECT_EQ(dialogs.Dialogs().back().Caption, row.Caption);
  }
  // A command without a dialog answers like a cancelled one. The count still matches the five
  // rows, which shows that 304 opened nothing; an unscripted dialog would return IdCancel too, but
  // it would be recorded.
  EXPECT_EQ(RunStyleDialog(304), IdCancel);
  EXPECT_EQ(dialogs.Dialogs().size(), 5u);
  EXPECT_FALSE(PreferenceFileExists());
}

// Reads the snapshot the host takes between SetUp and the step, so the checks concern what the
// settings put into the controls.
TEST_F(StyleDialogsTest, GeneralShowsTheCurrentValues) {
  Style().RightMargin = 72;
  Style().BackupChar = '$';
  Style().KeepTabs = 5;  // any byte but 0 is on
  Style().BreakLine = 0;
  dialogs.Cancel();
  RunStyleDialog(303);
  const ScriptedDialogHost::Shown& shown = dialogs.Dialogs().at(0);
  EXPECT_EQ(shown.TextsAfterSetUp.at(501), ".TLR");
  EXPECT_EQ(shown.TextsAfterSetUp.at(502), "$");
  EXPECT_EQ(shown.TextsAfterSetUp.at(503), "2");
  EXPECT_EQ(shown.TextsAfterSetUp.at(504), "0");
  EXPECT_EQ(shown.TextsAfterSetUp.at(524), "30");
  EXPECT_EQ(shown.TextsAfterSetUp.at(509), "0");
  EXPECT_EQ(shown.TextsAfterSetUp.at(510), "72");
  EXPECT_EQ(shown.TextsAfterSetUp.at(512), "-");
  // Compared with the live setting and not with a literal, so the test holds whatever the default
  // search path is.
  EXPECT_EQ(shown.TextsAfterSetUp.at(62), Style().SearchPath.Text());
  EXPECT_TRUE(shown.ChecksAfterSetUp.at(516));
  EXPECT_FALSE(shown.ChecksAfterSetUp.at(511));
  EXPECT_TRUE(shown.ChecksAfterSetUp.at(1062));
  EXPECT_FALSE(shown.ChecksAfterSetUp.at(61));
}

// Each edit is read with its own length before TextToNumber; what is not a number gives 1.
TEST_F(StyleDialogsTest, GeneralReadsEditsWithTheirLengths) {
  struct Row {
    const char* Name;
    int Id;
    const char* Typed;
    // A pointer to member lets a row name the field its edit fills, so one loop checks both the
    // live record and the saved one.
    std::int16_t StyleSettings::*Field;
    int Expected;
  };
  // The cut happens before the conversion: "123" in 509 is read as "12" and gives 12, "1000" in
  // 510 as "100" and gives 100. The blank in " 25" uses up one of the three characters and the
  // result is still 25; "$4F" is 4 * 16 + 15 = 79.
  const Row rows[] = {
      {"two-digit indent reads its first digit", 503, "10", &StyleSettings::IndentSpaces, 1},
      {"line wrap indent reads one digit", 504, "15", &StyleSettings::LineWrapIndent, 1},
      {"three-digit left margin reads two", 509, "123", &StyleSettings::LeftMargin, 12},
      {"right margin reads three", 510, "1000", &StyleSettings::RightMargin, 100},
      {"minimum length reads three", 524, " 25", &StyleSettings::MinLineLength, 25},
      {"hex is a number", 510, "$4F", &StyleSettings::RightMargin, 79},
      {"a blank indent is no number: 1", 503, "", &StyleSettings::IndentSpaces, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    ResetSettings();
    dialogs.Ok([&row](MemoryDialogControls& c) { c.Type(row.Id, row.Typed); });
    EXPECT_EQ(RunStyleDialog(303), IdOk);
    EXPECT_EQ(Style().*row.Field, row.Expected);
    EXPECT_EQ(SavedSettings().*row.Field, row.Expected);
    // OK has to reach the accepted copy as well as the file, since a later roll-back returns to
    // that copy.
    EXPECT_EQ(AcceptedSettings(), Style());
  }
  // Text that is no number becomes 1 without a message, and 1 passes validation as an indent.
  EXPECT_TRUE(BoxTexts().empty());
}

// Texts are cut as the numbers are: ".OUTPUT" is kept as ".OUT", and "!x" and "=*" as their first
// character. The two clicks flip check boxes, one from on to off and one from off to on.
TEST_F(StyleDialogsTest, GeneralReadsTextsAndCharacters) {
  // Longer than the 126 characters that are kept, so the cut shows in the saved record.
  const std::string longPath(200, 'p');
  dialogs.Ok([&longPath](MemoryDialogControls& c) {
    c.Type(501, ".OUTPUT");
    c.Type(502, "!x");
    c.Type(512, "=*");
    c.Type(62, longPath);
    c.Click(505);
    c.Click(61);
  });
  RunStyleDialog(303);
  EXPECT_TRUE(BoxTexts().empty());
  const StyleSettings saved = SavedSettings();
  EXPECT_EQ(saved.ScratchExtension.Text(), ".OUT");
  EXPECT_EQ(saved.BackupChar, '!');
  EXPECT_EQ(saved.Filler, '=');
  EXPECT_EQ(saved.SearchPath.Text(), std::string(126, 'p'));
  EXPECT_EQ(saved.WrapToPunctuation, 0);
  EXPECT_EQ(saved.BlankBeforeWith, 1);
}

// A failed validation reports its first rule, and the whole record returns to the last
// accepted values: the fields typed with it and those of other dialogs too.
TEST_F(StyleDialogsTest, GeneralOkThatFailsValidationRollsBack) {
  struct Row {
    const char* Name;
    int Id;
    const char* Typed;
    const char* Message;
  };
  // How some rows fail: "abc" becomes 1, and with left margin 0 and minimum length 30 the sum 30
  // is not below 1. ".PASX1" is cut to four characters and becomes ".PAS", which the rule refuses.
  // 90 lies outside 0 to 80.
  const Row rows[] = {
      {"right margin that is no number", 510, "abc",
       "Left margin + Minimum Line Length < Right Margin -- condition failed"},
      {"scratch extension read as .PAS", 501, ".PASX1", ".PAS -- bad file extension"},
      {"no dot", 501, "TLR", "TLR -- bad file extension"},
      {"an empty backup character", 502, "", ". xx -- bad file extension"},
      {"left margin over the right", 509, "90", "Left Margin out of range (0,80)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    ResetSettings();
    // Writes the file before the dialog runs, so there are bytes to compare with afterwards.
    SaveSettings(PreferenceFileName());
    const std::string before = directory.Read("Tolmar.INI");
    Style().SpaceArith = 0;  // changed elsewhere and not yet accepted
    // Drops the boxes of earlier rows; the comparison below expects exactly one text.
    host.Clear();
    dialogs.Ok([&row](MemoryDialogControls& c) {
      // Typed beside the refused value: a 4 left in the record would show that just the refused
      // field was undone.
      c.Type(503, "4");
      c.Type(row.Id, row.Typed);
    });
    EXPECT_EQ(RunStyleDialog(303), IdOk);  // closed as confirmed all the same
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{row.Message});
    ASSERT_FALSE(host.Boxes().empty());
    EXPECT_EQ(host.Boxes()[0].Title, "Error");
    EXPECT_EQ(Style(), AcceptedSettings());
    // The check above would also hold if both records had taken the typed values; this one pins
    // them to the defaults.
    EXPECT_EQ(Style(), StyleSettings{});
    EXPECT_EQ(directory.Read("Tolmar.INI"), before);
  }
}

// The clicks change the memory controls, but the host leaves its button loop at Cancel without
// calling Ok, so nothing is read back.
TEST_F(StyleDialogsTest, CancelChangesNothing) {
  dialogs.Cancel([](MemoryDialogControls& c) {
    c.Click(101);
    c.Click(107);
    c.Click(112);
  });
  EXPECT_EQ(RunStyleDialog(302), IdCancel);
  EXPECT_EQ(Style(), StyleSettings{});
  EXPECT_FALSE(PreferenceFileExists());
}

// Reserved words and identifiers are two radio groups in one dialog: 103 sets CaseCap for the
// first and 106 CaseLower for the second, and neither click may clear the other group's choice.
TEST_F(StyleDialogsTest, CapRulesRadioGroupsAndChecks) {
  dialogs.Ok([](MemoryDialogControls& c) {
    // Expectations inside the step run after SetUp and before the clicks, so they see the starting
    // state.
    EXPECT_TRUE(c.Checked(102));  // reserved words lower
    EXPECT_TRUE(c.Checked(109));  // identifiers echo first
    c.Click(103);
    c.Click(106);
    c.Click(112);
    c.Click(111);
  });
  RunStyleDialog(302);
  const StyleSettings saved = SavedSettings();
  EXPECT_EQ(saved.ReservedWordCase, CaseCap);
  EXPECT_EQ(saved.IdentifierCase, CaseLower);
  EXPECT_EQ(saved.UseDictionary, 1);
  EXPECT_EQ(saved.PromptNewWords, 1);
  EXPECT_EQ(saved.ReserveDirectives, 0);
}

// No button stands for 7, so set-up leaves 105 to 109 clear and OK finds no choice to read. The
// stored 7 must then survive instead of turning into the value of some button.
TEST_F(StyleDialogsTest, CapRulesGroupWithNoCheckedButtonKeepsItsValue) {
  Style().IdentifierCase = 7;  // from a file; no button shows it
  SaveSettings(PreferenceFileName());
  dialogs.Ok([](MemoryDialogControls& c) {
    for (int id = 105; id <= 109; ++id) EXPECT_FALSE(c.Checked(id)) << id;
    EXPECT_FALSE(c.Checked(101));
  });
  RunStyleDialog(302);
  EXPECT_EQ(SavedSettings().IdentifierCase, 7);
  EXPECT_EQ(SavedSettings().ReservedWordCase, CaseLower);
}

// Clicks one box per row and compares the entire saved record with defaults that have one field
// flipped. This catches a box tied to the wrong field and also a box that changes a second one.
TEST_F(StyleDialogsTest, SpacesMapEachBoxToItsField) {
  struct Row {
    int Id;
    StyleSwitch StyleSettings::*Field;
  };
  const Row rows[] = {
      {507, &StyleSettings::SpaceArith},          {508, &StyleSettings::SpaceCompare},
      {509, &StyleSettings::SpaceRange},          {510, &StyleSettings::SpaceBeforeAssign},
      {511, &StyleSettings::SpaceAfterAssign},    {512, &StyleSettings::SpaceBeforeComma},
      {513, &StyleSettings::SpaceAfterComma},     {514, &StyleSettings::SpaceBeforeSemicolon},
      {515, &StyleSettings::SpaceAfterSemicolon}, {516, &StyleSettings::SpaceBeforeColon},
      {517, &StyleSettings::SpaceAfterColon},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Id);
    ResetSettings();
    // Taken before the run, so the table works for fields that start on and for those that start
    // off.
    const StyleSwitch before = Style().*row.Field;
    dialogs.Ok([&row](MemoryDialogControls& c) { c.Click(row.Id); });
    RunStyleDialog(307);
    StyleSettings expected;
    expected.*row.Field = before ? 0 : 1;
    EXPECT_EQ(SavedSettings(), expected);
  }
}

// The group boxes 'then' and 'else' carry the id 103 too; the check box comes first.
TEST_F(StyleDialogsTest, IfStatementsMapEachBoxToItsField) {
  struct Row {
    int Id;
    StyleSwitch IfStatementRule::*Field;
  };
  // The ids run in threes for 'if', 'then' and 'else': before, indent, after. So 105 is the indent
  // of 'then'.
  const Row rows[] = {
      {101, &IfStatementRule::IfBlankBefore},     {102, &IfStatementRule::IfIndent},
      {103, &IfStatementRule::IfBlankAfter},      {104, &IfStatementRule::ThenNewlineBefore},
      {105, &IfStatementRule::ThenIndent},        {106, &IfStatementRule::ThenNewlineAfter},
      {107, &IfStatementRule::ElseNewlineBefore}, {108, &IfStatementRule::ElseIndent},
      {109, &IfStatementRule::ElseNewlineAfter},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Id);
    ResetSettings();
    // The dot binds tighter than .*, so this picks IfRule first and then applies the row's pointer
    // to it.
    const StyleSwitch before = Style().IfRule.*row.Field;
    dialogs.Ok([&row](MemoryDialogControls& c) { c.Click(row.Id); });
    RunStyleDialog(308);
    StyleSettings expected;
    expected.IfRule.*row.Field = before ? 0 : 1;
    EXPECT_EQ(SavedSettings(), expected);
  }
}

// The tens digit of an id picks the block row, 1 to 5, or the label (6) and private (7) fields;
// the last digit picks indent or hang, blank before, or blank after. So 23 is BlankAfter of the
// case row.
TEST_F(StyleDialogsTest, BlocksMapRowsAndColumns) {
  struct Row {
    int Id;
    int BlockRow;  // -1: a label or private field
    // Set for rows with a BlockRow of 0 or more; the label and private rows leave it null and fill
    // Field instead.
    StyleSwitch BlockRule::*Column;
    StyleSwitch StyleSettings::*Field;
  };
  const Row rows[] = {
      {11, BeginEndRow, &BlockRule::Indent, nullptr},
      {12, BeginEndRow, &BlockRule::BlankBefore, nullptr},
      {13, BeginEndRow, &BlockRule::BlankAfter, nullptr},
      {21, CaseRow, &BlockRule::Indent, nullptr},
      {23, CaseRow, &BlockRule::BlankAfter, nullptr},
      {31, LoopsRow, &BlockRule::Indent, nullptr},
      {32, LoopsRow, &BlockRule::BlankBefore, nullptr},
      {42, SubprogramsRow, &BlockRule::BlankBefore, nullptr},
      {53, DeclarationsRow, &BlockRule::BlankAfter, nullptr},
      {61, -1, nullptr, &StyleSettings::LabelHang},
      {62, -1, nullptr, &StyleSettings::LabelBlankBefore},
      {63, -1, nullptr, &StyleSettings::LabelBlankAfter},
      {71, -1, nullptr, &StyleSettings::PrivateHang},
      {72, -1, nullptr, &StyleSettings::PrivateBlankBefore},
      {73, -1, nullptr, &StyleSettings::PrivateBlankAfter},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Id);
    ResetSettings();
    dialogs.Ok([&row](MemoryDialogControls& c) { c.Click(row.Id); });
    RunStyleDialog(301);
    StyleSettings expected;
    // The conditional evaluates just the branch it picks, so the null pointer to member in the row
    // is not applied. Both branches are lvalues of one type, so the reference binds to the field
    // inside expected and the flip lands there.
    StyleSwitch& field =
        row.BlockRow >= 0 ? expected.BlockRules[row.BlockRow].*row.Column : expected.*row.Field;
    field = field ? 0 : 1;
    EXPECT_EQ(SavedSettings(), expected);
  }
}

// SpaceBefore, NewlineAfter and NewlineBefore are not among the columns the mapping test reaches
// by a click, so an OK has to carry their values through from the record.
TEST_F(StyleDialogsTest, BlocksOkWithoutChangesKeepsTheHiddenColumns) {
  Style().BlockRules[LoopsRow].SpaceBefore = 1;
  Style().BlockRules[CaseRow].NewlineAfter = 1;
  Style().BlockRules[BeginEndRow].NewlineBefore = 0;
  SaveSettings(PreferenceFileName());
  const std::string before = directory.Read("Tolmar.INI");
  // Emptied so that the match at the end proves OK wrote the file again; otherwise the bytes saved
  // above would match even if it wrote nothing.
  directory.Write("Tolmar.INI", "");
  dialogs.Ok();
  RunStyleDialog(301);
  EXPECT_EQ(directory.Read("Tolmar.INI"), before);
}

TEST_F(StyleDialogsTest, NoteButtonsOpenTheirNotes) {
  struct Row {
    int Command;
    int Button;
    const char* Resource;
    const char* Caption;
    const char* FirstLine;
  };
  const Row rows[] = {
      {303, 597, "KBL_NOTE", "Keep Blank Lines", "Keep blank lines from the original source."},
      {303, 598, "WRAP_NOTE", "Continuation Lines",
       "Continuation line wrap will be to the first of '=', ':', ':=', '(' if possible."},
      {303, 599, "PAD_NOTE", "Padding",
       "Blank pad 'function', 'procedure' and 'destructor' to the same length as "
       "'constructor'."},
      {303, 600, "BREAK_NOTE", "Break Line",
       "These are highly visible comments inserted at strategic points."},
      {303, 601, "PATH_NOTE", "Path", "Search path for source code for units.  Used in traversal."},
      {302, 508, "DICT_NOTE", "Dictionary", "Use the optional dictionary for capitalization."},
      {302, 538, "RES_NOTE", "Directives",
       "Treat directives (virtual, far, name, etc.) as reserved words for capitalization"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Resource);
    // A host per row replaces the fixture's and gives way to it again at the end of the row, so
    // the indexes 0 and 1 start afresh.
    ScriptedDialogHost dialogHost;
    // This step has no edit. Pressing the button runs the note inside the outer dialog's run; the
    // outer step is off the queue by then, so the note takes the OK queued next.
    dialogHost.Script({{}, {row.Button, CancelButtonId}});
    dialogHost.Ok();  // the note
    RunStyleDialog(row.Command);
    ASSERT_EQ(dialogHost.Dialogs().size(), 2u);
    // The outer dialog was recorded before its buttons were pressed, so it is at 0 and the note at
    // 1.
    EXPECT_EQ(dialogHost.Dialogs()[1].Resource, row.Resource);
    EXPECT_EQ(dialogHost.Dialogs()[1].Caption, row.Caption);
    EXPECT_EQ(dialogHost.Dialogs()[1].Answer, IdOk);
    const DialogTemplate* note = NoteTemplate(row.Resource);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Controls.at(0).Text, row.FirstLine);
    EXPECT_EQ(note->Controls.back().Id, OkButtonId);
  }
  // OK in a note must not count as accepting the style dialog around it, which was cancelled.
  EXPECT_FALSE(PreferenceFileExists());
}

}  // namespace
}  // namespace tolmar
