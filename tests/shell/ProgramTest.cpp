// The built program from outside: the usage text and its exit code.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/ProgramRunner.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::RunProgram;
using test::SplitLines;
using test::TempDirectory;

// The first 18 lines are compared word for word, while the options after them are matched by their
// beginnings, so their order and descriptions may change without breaking this test.
TEST(ProgramTest, UsageTextAndExitCodeZero) {
  TempDirectory dir;
  const test::ProgramResult result = RunProgram(dir.Path(), {"/?"});
  EXPECT_EQ(result.ExitCode, 0);
  const std::vector<std::string> expected = {
      "Tolmaris.",
      "",
      "TOLMAR_n [FILENAME] [LINE# COL#] [/B] [/S] [/R]",
      "",
      " No parameters or just FILENAME starts interactive mode.",
      " FILENAME -- file to reformat, wildcards accepted in batch mode.",
      " [LINE# COL#] initial cursor location, interactive mode only.",
      "",
      " /B -- batch mode",
      " The following are only for batch mode:",
      " /S -- silent, do not show progress",
      " /R -- replace existing backup files",
      "",
      "You should use interactive mode until you get the settings",
      "the way you like them.",
      "",
      "NOTE: Only reformatting can be done in batch mode.",
      "",
  };
  const std::vector<std::string> lines = SplitLines(result.Output);
  // ASSERT and not EXPECT: with fewer than 18 lines the iterators built below would run past the
  // end. It asks for more than 18, as the option lines must follow.
  ASSERT_GT(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 18), expected);
  // Then the modes beyond the specified lines: navigation, check mode, the language server
  // and the batch switches the README names.
  const std::vector<std::string> navigation(lines.begin() + 18, lines.end());
  for (const char* option : {" --definition FILE LINE COL [--relaxed]",
                             " --inherited FILE LINE COL", " --select-block FILE LINE COL",
                             " --check PATTERN [--diff]", " --lsp", " /C", " /N", " /1"}) {
    // rfind with position 0 tests for a prefix, so the leading blank counts and an option named in
    // the middle of a line does not satisfy the check.
    EXPECT_TRUE(std::any_of(navigation.begin(), navigation.end(), [&](const std::string& line) {
      return line.rfind(option, 0) == 0;
    })) << option;
  }
  EXPECT_EQ(result.Output.back(), '\n');
  EXPECT_EQ(result.Errors, "");
}

TEST(ProgramTest, UsageOnlyAsTheFirstArgument) {
  TempDirectory dir;
  const test::ProgramResult result = RunProgram(dir.Path(), {"unit1.pas", "/?"});
  // The title line stands for the whole usage text here; what the run does with unit1.pas instead
  // is not tested.
  EXPECT_EQ(result.Output.find("Tolmaris.\n"), std::string::npos);
}

TEST(ProgramTest, UsageLeavesNoFilesBehind) {
  TempDirectory dir;
  // The working directory differs from the program's own, so a log written to either place is
  // noticed.
  const std::string work = dir.MakeDirectory("work");
  RunProgram(dir.File("bin"), {"/?"}, work);
  EXPECT_FALSE(dir.Exists("bin/Tolmar.LOG"));
  EXPECT_FALSE(dir.Exists("bin/Tolmar.INI"));
  EXPECT_FALSE(dir.Exists("work/Tolmar.LOG"));
}

}  // namespace
}  // namespace tolmar
