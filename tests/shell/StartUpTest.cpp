// The start-up order: every present module initialized, the program directory before the
// style settings that read the preference file beside the program.
#include <gtest/gtest.h>

#include <string>

#include "core/CharacterClasses.h"
#include "core/ProgramFiles.h"
#include "lexer/TokenVocabulary.h"
#include "shell/StartUp.h"
#include "style/StyleSettings.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::CurrentDirectoryScope;
using test::TempDirectory;

// Comparing whole vectors makes a missing, an added and a swapped step fail alike; a new module
// has to be entered here at its place.
TEST(StartUpTest, TheOrderOfTheModules) {
  std::vector<std::string> modules;
  for (const StartUpStep& step : StartUpSteps()) modules.push_back(step.Module);
  const std::vector<std::string> expected = {
      "program files",  "character classes", "keyword table", "used units",
      "style settings", "output assembly",   "scanner",       "parser",
      "console",        "backtrack history", "editor window", "text document",
  };
  EXPECT_EQ(modules, expected);
}

TEST(StartUpTest, ModulesAreReadyAfterwards) {
  TempDirectory dir;
  // The argument is the path of the program file. Its directory is what precedes the name, with
  // the slash kept: bin/tolmar gives bin/.
  RunModuleInitializations(dir.File("bin/tolmar"));
  EXPECT_EQ(ProgramDirectory(), dir.File("bin/"));
  EXPECT_NE(FileNameChars().find("~"), std::string::npos);
  EXPECT_EQ(LookupKeyword("BEGIN"), tk::Begin);
}

TEST(StartUpTest, TheStyleIsReadFromThePreferenceFileBesideTheProgram) {
  TempDirectory dir;
  StyleSettings beside;
  // The margins 100 and 60 differ from each other and from the default 80, so the value read at
  // the end tells which file was used, or that none was.
  beside.RightMargin = 100;
  const StyleBytes image = beside.ToBytes();
  dir.Write("bin/Tolmar.INI", std::string(image.begin(), image.end()));
  StyleSettings elsewhere;
  elsewhere.RightMargin = 60;
  const StyleBytes other = elsewhere.ToBytes();
  dir.Write("work/Tolmar.INI", std::string(other.begin(), other.end()));

  CurrentDirectoryScope here(dir.File("work"));
  RunModuleInitializations(dir.File("bin/tolmar"));
  EXPECT_EQ(Style().RightMargin, 100);
  // The style is shared by the whole process, so the margin of 100 must not stay in force for
  // later tests.
  ResetSettings();
}

}  // namespace
}  // namespace tolmar
