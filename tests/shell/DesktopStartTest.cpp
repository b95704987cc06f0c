// The interactive start hands over to the desktop program beside tolmar, and says so
// clearly when there is no display or no desktop program; a batch run needs neither, and
// the desktop program started with /B runs it as tolmar does.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/FolderLock.h"
#include "support/ProgramRunner.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

// Removes an environment variable for the scope's lifetime (the program started inherits
// the environment).
class UnsetVariable {
 public:
  explicit UnsetVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
    unsetenv(name);
  }
  ~UnsetVariable() {
    if (saved_)
      setenv(name_, saved_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

class NoDisplay {
  UnsetVariable display_{"DISPLAY"};
  UnsetVariable wayland_{"WAYLAND_DISPLAY"};
  UnsetVariable platform_{"QT_QPA_PLATFORM"};
};

TEST(DesktopStartTest, WithoutADisplayTheInteractiveStartSaysSoAndEndsWithOne) {
  test::TempDirectory directory;
  const std::string source = directory.Write("A.PAS", "program A;\r\nbegin\r\nend.\r\n");
  NoDisplay noDisplay;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{source}}) {
    SCOPED_TRACE(arguments.size());
    const test::ProgramResult result = test::RunProgram(directory.File("program"), arguments);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Output.find("needs a display"), std::string::npos) << result.Output;
  }
}

TEST(DesktopStartTest, WithoutTheDesktopProgramTheStartNamesWhatIsMissing) {
  test::TempDirectory directory;
  UnsetVariable display("DISPLAY");
  UnsetVariable platform("QT_QPA_PLATFORM");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);  // a display, as far as the start can tell
  // The program directory holds tolmar alone.
  const test::ProgramResult result = test::RunProgram(directory.File("program"), {});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_NE(result.Output.find(directory.File("program") + "/tolmar-desktop is missing"),
            std::string::npos)
      << result.Output;
}

TEST(DesktopStartTest, ABatchRunNeedsNoDisplay) {
  test::TempDirectory directory;
  directory.Write("work/A.PAS", "program A;begin x:=1 end.\r\n");
  NoDisplay noDisplay;
  const test::ProgramResult result =
      test::RunProgram(directory.File("program"), {"A.PAS", "/B"}, directory.File("work"));
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_NE(directory.Read("work/A.PAS"), "program A;begin x:=1 end.\r\n");
}

// Its start-up is tolmar's, stop signals included: a stop ends a batch with exit code 1.
TEST(DesktopStartTest, TheDesktopProgramsBatchEndsOnAStopSignalAsTolmarsDoes) {
  test::TempDirectory directory;
  directory.Write("work/A.PAS", "program A;begin x:=1 end.\r\n");
  const std::string programDirectory = directory.MakeDirectory("program");
  // Installed under tolmar's name, the program runners start it.
  const std::filesystem::path desktop =
      std::filesystem::path(TOLMAR_EXECUTABLE).parent_path() / "tolmar-desktop";
  std::filesystem::copy_file(desktop, programDirectory + "tolmar");
  FolderLock other;
  ASSERT_TRUE(other.TryAcquire(programDirectory));
  NoDisplay noDisplay;
  test::RunningProgram batch(programDirectory, {"A.PAS", "/B"}, directory.File("work"));
  std::string line;
  ASSERT_TRUE(batch.ReadLine(line));
  EXPECT_EQ(line, "Another batch run is using " + programDirectory + ", waiting for it to end.");
  batch.Signal(SIGTERM);
  const test::ProgramResult result = batch.Wait();
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Output, "ExitCode 1");
}

}  // namespace
}  // namespace tolmar
