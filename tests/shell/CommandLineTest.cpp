// The command line: the switch rule, the switch letters and the choice of the way to go on.
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "platform/LogFile.h"
#include "shell/CommandLine.h"
#include "support/ConsoleCapture.h"
#include "support/ScriptedMessageHost.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::ConsoleCapture;
using test::CurrentDirectoryScope;
using test::ScriptedMessageHost;
using test::TempDirectory;

// The mode, the command line and the abort state are process-wide and outlive a test, so the
// teardown puts them back. Without that, a result would depend on which test ran before.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A batch that starts here keeps its log and scratch file in the test directory.
    InitProgramFiles(dir.File("tolmar"));
    // Interactive is the starting state, so a test that finds it false afterwards knows that
    // RunBatch changed it.
    SetInteractiveMode(true);
  }
  void TearDown() override {
    // The fixture's members are destroyed after TearDown, so the log is closed while its directory
    // still exists.
    CloseLogFile();
    SetInteractiveMode(true);
    SetCommandLine({});
    AbortRun(AbortCode::No, "Startup");
  }
  TempDirectory dir;
  ScriptedMessageHost host;
  ConsoleCapture console;
};

TEST_F(CommandLineTest, SwitchArgumentRule) {
  // The name comes back with a slash at its end, which the case below cuts off with substr.
  const std::string existingDirectory = dir.MakeDirectory("B");
  const std::string existingFile = dir.Write("bs", "x");
  const std::string danglingLink = dir.File("gone");
  // The link itself exists but its target does not. A check that follows links would call the name
  // free and take the argument for a switch.
  ASSERT_EQ(symlink(dir.File("nothing").c_str(), danglingLink.c_str()), 0);
  // A dot would by itself make the argument a path, and the existence cases would then pass
  // without testing existence.
  ASSERT_EQ(existingDirectory.find('.'), std::string::npos);
  struct Case {
    const char* name;
    std::string argument;
    bool isSwitch;
  };
  const std::vector<Case> cases = {
      {"batch", "/B", true},
      {"lower case", "/bs", true},
      {"two in one", "/B/S", true},
      {"any letters", "/XB", true},
      {"usage", "/?", true},
      {"blanks around", "  /b  ", true},
      {"the root directory", "/", false},
      {"wildcard path", "/home/ana/src/*.pas", false},
      {"path with a dot", "/src/unit1.pas", false},
      {"backslash", "/B\\S", false},
      {"existing directory", existingDirectory.substr(0, existingDirectory.size() - 1), false},
      {"existing file", existingFile, false},
      {"link to nothing", danglingLink, false},
      {"no slash", "B", false},
      {"relative name", "src/*.pas", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSwitchArgument(c.argument), c.isSwitch);
  }
}

TEST_F(CommandLineTest, CollectSwitchesTakesTheLettersOfEverySwitchArgument) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string switches;
  };
  const std::vector<Case> cases = {
      {"none", {}, ""},
      {"file name only", {"unit1.pas"}, ""},
      {"upper-cased, slashes dropped", {"*.pas", "/b", "/S/r"}, "BSR"},
      {"argument order", {"*.pas", "/r", "/xb"}, "RXB"},
      {"usage later is a letter", {"unit1.pas", "/?"}, "?"},
      {"line and column are no switches", {"unit1.pas", "10", "5"}, ""},
      {"a path is no switch", {"/home/ana/src/*.pas", "/B"}, "B"},
      {"first argument counts too", {"/B"}, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCommandLine(c.arguments);
    EXPECT_EQ(CollectSwitches(), c.switches);
  }
  // The result stops at 255 letters, and the slash takes up none of them: 301 characters go in and
  // 255 letters Q come out.
  SetCommandLine({"x", "/" + std::string(300, 'q')});
  EXPECT_EQ(CollectSwitches(), std::string(255, 'Q'));
}

// A true result from RunBatch means the run is finished and no interactive start follows. The
// usage text leaves the mode interactive, unlike a real batch.
TEST_F(CommandLineTest, UsageAsFirstArgumentEndsWithTheUsageText) {
  SetCommandLine({"/?"});
  EXPECT_TRUE(RunBatch());
  EXPECT_EQ(RunBatchExitCode(), 0);
  EXPECT_TRUE(InteractiveMode());
  const std::vector<std::string> lines = console.Lines();
  // Index 18 is read below, so at least 19 lines must be there before the checks go on.
  ASSERT_GT(lines.size(), 18u);
  EXPECT_EQ(lines[0], "Tolmaris.");
  EXPECT_EQ(lines[2], "TOLMAR_n [FILENAME] [LINE# COL#] [/B] [/S] [/R]");
  EXPECT_EQ(lines[16], "NOTE: Only reformatting can be done in batch mode.");
  EXPECT_EQ(lines[17], "");
  // The command-line navigation follows the specified lines.
  EXPECT_EQ(lines[18].rfind("Navigation", 0), 0u) << lines[18];
}

// A false result hands over to the interactive program. "/?" asks for the usage only as the first
// argument, and the dot makes "/b.pas" a file name although it begins like the batch switch.
TEST_F(CommandLineTest, WithoutBTheInteractiveProgramStarts) {
  const std::vector<std::vector<std::string>> commandLines = {
      {},
      {"unit1.pas"},
      {"unit1.pas", "10", "5"},
      {"unit1.pas", "/?"},
      {"unit1.pas", "/S", "/R"},
      {"/b.pas"},
  };
  for (const auto& arguments : commandLines) {
    // The list may be empty, and back() on an empty vector is undefined, so that case gets a text
    // of its own.
    SCOPED_TRACE(arguments.empty() ? "no arguments" : arguments.back());
    SetCommandLine(arguments);
    EXPECT_FALSE(RunBatch());
    EXPECT_TRUE(InteractiveMode());
  }
  EXPECT_EQ(console.Text(), "");
  // The loop ended with "/b.pas", so the command line is set again here. The letters are kept even
  // when no batch runs.
  SetCommandLine({"unit1.pas", "/?"});
  RunBatch();
  EXPECT_EQ(Switches(), "?");
}

TEST_F(CommandLineTest, BatchSwitchesSetModeProgressAndReplace) {
  // The pattern "*.pas" is relative, so the batch must search the test directory and not the
  // folder the tests were started in.
  CurrentDirectoryScope here(dir.Path());
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string switches;
    bool showProgress;
    bool replace;
  };
  const std::vector<Case> cases = {
      {"batch", {"*.pas", "/B"}, "B", true, false},
      {"lower case", {"*.pas", "/b"}, "B", true, false},
      {"silent", {"*.pas", "/B", "/S"}, "BS", false, false},
      {"one argument", {"*.pas", "/SB"}, "SB", false, false},
      {"joined", {"*.pas", "/B/S/R"}, "BSR", false, true},
      {"replace", {"*.pas", "/R", "/B"}, "RB", true, true},
      {"letter inside", {"*.pas", "/XB"}, "XB", true, false},
      {"no file name", {"/B"}, "B", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before left batch mode on. Without this reset the check for false below would prove
    // nothing about this case.
    SetInteractiveMode(true);
    SetCommandLine(c.arguments);
    EXPECT_TRUE(RunBatch());
    EXPECT_FALSE(InteractiveMode());
    EXPECT_EQ(Switches(), c.switches);
    EXPECT_EQ(ShowProgress(), c.showProgress);
    EXPECT_EQ(ReplaceBackups(), c.replace);
    // The next case starts another batch in the same process, so this one's log is closed first.
    CloseLogFile();
  }
}

TEST_F(CommandLineTest, OnlyTheFirst26SwitchLettersCount) {
  // The 26 letters A use up the limit, so the B after them is not seen and no batch starts.
  SetCommandLine({"*.pas", "/" + std::string(26, 'A'), "/BSR"});
  EXPECT_FALSE(RunBatch());
  EXPECT_TRUE(InteractiveMode());
  EXPECT_EQ(Switches(), std::string(26, 'A'));

  CurrentDirectoryScope here(dir.Path());
  // Here 24 letters A leave room for two more: B starts the batch, S turns progress off, and R
  // would be the 27th.
  SetCommandLine({"*.pas", "/" + std::string(24, 'A'), "/BS", "/R"});
  EXPECT_TRUE(RunBatch());
  EXPECT_EQ(Switches(), std::string(24, 'A') + "BS");
  EXPECT_FALSE(InteractiveMode());
  EXPECT_FALSE(ShowProgress());
  EXPECT_FALSE(ReplaceBackups()) << "the R past 26 letters is not read";
}

}  // namespace
}  // namespace tolmar
