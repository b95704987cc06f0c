// The validation rules of the style record: their order, their messages, and the roll-back
// of a refused record to the accepted one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "style/StyleSettings.h"
#include "style/StyleValidation.h"
#include "support/ConsoleCapture.h"
#include "support/StyleTestFixture.h"

namespace tolmar {
namespace {

// Drives the style checks through one table of edits to a style record. Each table row changes the
// live record through Style() and names the message it must cause; one test passes the result to
// ValidateSettings, another to SaveSettings, which must also restore the accepted record and leave
// the file alone. The remaining tests cover roll-back after a load, the single check functions,
// and console output in place of a box. Settings, interactive mode and recorded boxes outlive a
// single step, so the tests reset or clear them between steps.
class StyleValidationTest : public test::StyleTestFixture {};

// The message doubles as the expected verdict: an empty one means the record must pass and no box
// may appear. The change is applied to a default record in one test and to a saved record in
// another, so its message must hold from both starting points.
struct RuleCase {
  const char* name;
  std::function<void(StyleSettings&)> change;
  std::string message;  // "" when the record is valid
};

// Most rows set one field and lean on the defaults for the others, notably a right margin of 80,
// which appears in the expected bounds. Changing a default can therefore change expected texts
// here. Rows that break several rules at once pin the order of the rules.
const RuleCase kRuleCases[] = {
    {"defaults", [](StyleSettings&) {}, ""},
    {"left margin beyond the right margin", [](StyleSettings& s) { s.LeftMargin = 90; },
     "Left Margin out of range (0,80)"},
    {"negative left margin", [](StyleSettings& s) { s.LeftMargin = -1; },
     "Left Margin out of range (0,80)"},
    {"left margin bound follows the right margin",
     [](StyleSettings& s) {
       // A right margin of 130 also breaks the rule that it stays below 128, yet the left margin
       // is reported, so that rule comes first. The bound in the message is the edited 130 and not
       // the default 80.
       s.RightMargin = 130;
       s.LeftMargin = 150;
     },
     "Left Margin out of range (0,130)"},
    {"indent spaces 11", [](StyleSettings& s) { s.IndentSpaces = 11; },
     "Indent spaces out of range (0,10)"},
    {"indent spaces negative", [](StyleSettings& s) { s.IndentSpaces = -3; },
     "Indent spaces out of range (0,10)"},
    {"indent spaces 10 is allowed", [](StyleSettings& s) { s.IndentSpaces = 10; }, ""},
    {"line wrap indent 21", [](StyleSettings& s) { s.LineWrapIndent = 21; },
     "Line Wrap spaces out of range (0,20)"},
    {"line wrap indent 20 is allowed", [](StyleSettings& s) { s.LineWrapIndent = 20; }, ""},
    {"no room left by the minimum line length",
     [](StyleSettings& s) {
       // The comparison is strict: 50 + 30 = 80 is not less than the right margin of 80, so it
       // fails, while 49 + 30 = 79 in the next row passes.
       s.LeftMargin = 50;
       s.MinLineLength = 30;
     },
     "Left margin + Minimum Line Length < Right Margin -- condition failed"},
    {"one column of room is enough",
     [](StyleSettings& s) {
       s.LeftMargin = 49;
       s.MinLineLength = 30;
     },
     ""},
    {"a huge minimum does not wrap around",
     [](StyleSettings& s) {
       s.LeftMargin = 10;
       // The true sum is 10 + 32767 = 32777. Held in a signed 16-bit integer it would become
       // -32759, which is below 80 and would let the record pass.
       s.MinLineLength = 32767;
     },
     "Left margin + Minimum Line Length < Right Margin -- condition failed"},
    {"minimum line length 0", [](StyleSettings& s) { s.MinLineLength = 0; },
     "Minimum Line Length > 0 -- condition failed"},
    {"negative minimum line length", [](StyleSettings& s) { s.MinLineLength = -5; },
     "Minimum Line Length > 0 -- condition failed"},
    {"right margin 128", [](StyleSettings& s) { s.RightMargin = 128; },
     "Right margin < 128 -- condition failed"},
    {"right margin 127 is allowed", [](StyleSettings& s) { s.RightMargin = 127; }, ""},
    {"scratch extension without a dot", [](StyleSettings& s) { s.ScratchExtension = "TLR"; },
     "TLR -- bad file extension"},
    {"scratch extension .Pas", [](StyleSettings& s) { s.ScratchExtension = ".Pas"; },
     ".Pas -- bad file extension"},
    {"scratch extension .PAS", [](StyleSettings& s) { s.ScratchExtension = ".PAS"; },
     ".PAS -- bad file extension"},
    {"scratch extension with a blank", [](StyleSettings& s) { s.ScratchExtension = ".T R"; },
     ".T R -- bad file extension"},
    {"empty scratch extension", [](StyleSettings& s) { s.ScratchExtension = ""; },
     " -- bad file extension"},
    {"lone dot is accepted", [](StyleSettings& s) { s.ScratchExtension = "."; }, ""},
    {"special file-name characters are accepted",
     [](StyleSettings& s) { s.ScratchExtension = ".$%~'!#()&"; }, ""},
    {"longer than .pas is not .pas", [](StyleSettings& s) { s.ScratchExtension = ".pasx"; }, ""},
    {"backup character *", [](StyleSettings& s) { s.BackupChar = '*'; },
     ".*xx -- bad file extension"},
    {"backup character blank", [](StyleSettings& s) { s.BackupChar = ' '; },
     ". xx -- bad file extension"},
    {"backup character $", [](StyleSettings& s) { s.BackupChar = '$'; }, ""},
    {"only the first fault is reported",
     [](StyleSettings& s) {
       s.IndentSpaces = 11;
       s.LineWrapIndent = 30;
       s.RightMargin = 200;
       s.BackupChar = '*';
     },
     "Indent spaces out of range (0,10)"},
    {"margins before extensions",
     [](StyleSettings& s) {
       s.ScratchExtension = "x";
       s.MinLineLength = 0;
     },
     "Minimum Line Length > 0 -- condition failed"},
    {"scratch extension before backup character",
     [](StyleSettings& s) {
       s.ScratchExtension = ".pAs";
       // Both faults end in the same words, so only the text in front tells them apart: the
       // scratch extension gives .pAs, the backup character would give .*xx.
       s.BackupChar = '*';
     },
     ".pAs -- bad file extension"},
};

TEST_F(StyleValidationTest, RulesRunInOrderAndReportTheFirstFault) {
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(c.name);
    // Style() is shared between rows, so without this reset the edits of one row would still be in
    // the record that the next one checks.
    ResetSettings();
    host.Clear();
    c.change(Style());
    const bool valid = ValidateSettings();
    EXPECT_EQ(valid, c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(host.Boxes().empty());
      continue;
    }
    // A fatal assertion, because the lines below index the first box. It also requires exactly one
    // box, so a second fault reported for the same record fails the row.
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].Text, c.message);
    EXPECT_EQ(host.Boxes()[0].Title, "Error");
    EXPECT_EQ(host.Boxes()[0].Style, BoxIconHand | BoxOk);
  }
}

TEST_F(StyleValidationTest, RefusedSaveReturnsEveryFieldToTheAcceptedRecord) {
  Style().IndentSpaces = 4;
  Style().SpaceArith = 0;
  SaveSettings(PreferenceFileName());
  ASSERT_TRUE(host.Boxes().empty());
  // Copies of the record and of the file's text are taken after a save that raised no box, and
  // every refused save below is compared with them.
  const StyleSettings accepted = Style();
  const std::string file = directory.Read("Tolmar.INI");

  for (const RuleCase& c : kRuleCases) {
    // Rows with a valid record are skipped, since saving one would be accepted and the comparison
    // with the earlier copies would no longer apply.
    if (c.message.empty()) continue;
    SCOPED_TRACE(c.name);
    host.Clear();
    Style().KeepTabs = 1;  // an untouched field of another dialog returns as well
    // There is no ResetSettings in this loop: each row starts from what the previous roll-back
    // left, so an incomplete roll-back can also disturb later rows.
    c.change(Style());
    SaveSettings(PreferenceFileName());
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].Text, c.message);
    EXPECT_EQ(Style(), accepted);
    EXPECT_EQ(AcceptedSettings(), accepted);
    EXPECT_EQ(directory.Read("Tolmar.INI"), file);
  }
}

TEST_F(StyleValidationTest, RollBackReturnsToTheLastLoadedRecord) {
  Style().IndentSpaces = 6;
  SaveSettings(directory.File("Six.STY"));
  ResetSettings();
  // Loading makes this the record to return to. The refused save below must undo the left margin
  // of 90 but keep the 6 that came with the file.
  LoadSettings(directory.File("Six.STY"));
  Style().LeftMargin = 90;
  SaveSettings(PreferenceFileName());
  EXPECT_EQ(Style().IndentSpaces, 6);
  EXPECT_EQ(Style().LeftMargin, 0);
  // The only save to the preference file was refused, so the file must not have been created.
  EXPECT_FALSE(directory.Exists("Tolmar.INI"));
}

// The single checks answer the other way round from ValidateSettings: true means a fault was
// found. CheckRange takes the low bound, the value, then the high bound, both bounds included, so
// 1, 300, 255 reports 300 as outside (1,255).
TEST_F(StyleValidationTest, ChecksAnswerTrueOnAFaultAfterReportingIt) {
  struct Case {
    const char* name;
    std::function<bool()> check;
    std::string message;
  };
  const Case cases[] = {
      {"range holds at the low bound", [] { return CheckRange("X", -5, -5, 5); }, ""},
      {"range holds at the high bound", [] { return CheckRange("X", -5, 5, 5); }, ""},
      {"below the range", [] { return CheckRange("X", -5, -6, 5); }, "X out of range (-5,5)"},
      {"above the range", [] { return CheckRange("Width", 1, 300, 255); },
       "Width out of range (1,255)"},
      {"condition holds", [] { return CheckCondition("C", true); }, ""},
      {"condition fails", [] { return CheckCondition("C", false); }, "C -- condition failed"},
      {"extension accepted", [] { return CheckExtension(".bak"); }, ""},
      {"extension refused", [] { return CheckExtension("bak."); }, "bak. -- bad file extension"},
      {"second dot refused", [] { return CheckExtension(".a.b"); }, ".a.b -- bad file extension"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.Clear();
    EXPECT_EQ(c.check(), !c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(host.Boxes().empty());
    } else {
      ASSERT_EQ(host.Boxes().size(), 1u);
      EXPECT_EQ(host.Boxes()[0].Text, c.message);
    }
  }
}

TEST_F(StyleValidationTest, BatchRunPrintsTheFaultInsteadOfShowingIt) {
  test::ConsoleCapture console;
  SetInteractiveMode(false);
  Style().IndentSpaces = 12;
  const bool valid = ValidateSettings();
  // Interactive mode is put back before the expectations run; the verdict is kept in a local for
  // that reason.
  SetInteractiveMode(true);
  EXPECT_FALSE(valid);
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(console.Lines(), std::vector<std::string>{"Indent spaces out of range (0,10)"});
}

}  // namespace
}  // namespace tolmar
