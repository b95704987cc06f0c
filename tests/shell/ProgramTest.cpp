// The built program from outside: the usage text and its exit code.
#include <gtest/gtest.h>

#include "support/ProgramRunner.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::RunProgram;
using test::SplitLines;
using test::TempDirectory;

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
  EXPECT_EQ(SplitLines(result.Output), expected);
  EXPECT_EQ(result.Output.back(), '\n');
  EXPECT_EQ(result.Errors, "");
}

TEST(ProgramTest, UsageOnlyAsTheFirstArgument) {
  TempDirectory dir;
  const test::ProgramResult result = RunProgram(dir.Path(), {"unit1.pas", "/?"});
  EXPECT_EQ(result.Output.find("Tolmaris.\n"), std::string::npos);
}

TEST(ProgramTest, UsageLeavesNoFilesBehind) {
  TempDirectory dir;
  const std::string work = dir.MakeDirectory("work");
  RunProgram(dir.File("bin"), {"/?"}, work);
  EXPECT_FALSE(dir.Exists("bin/Tolmar.LOG"));
  EXPECT_FALSE(dir.Exists("bin/Tolmar.INI"));
  EXPECT_FALSE(dir.Exists("work/Tolmar.LOG"));
}

}  // namespace
}  // namespace tolmar
