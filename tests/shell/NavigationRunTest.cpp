// Navigation from the command line: the arguments, and the built program on the fixture
// units in a directory of its own: answers, messages, exit codes, the cache files it
// leaves and a second search served from them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/NavigationRun.h"
#include "style/StyleSettings.h"
#include "support/NavigationFixtures.h"
#include "support/ProgramRunner.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

// Recognition only picks the mode of the program: a known option counts in any place, while /? as
// the first argument wins over a later --definition. Whether the arguments make a complete request
// is left to ParseNavigationArguments.
TEST(NavigationRunTest, ANavigationCommandLineHasAnArgumentBeginningWithTwoDashes) {
  struct Row {
    const char* name;
    Arguments arguments;
    bool navigation;
  } rows[] = {
      {"definition", {"--definition", "a.pas", "1", "2"}, true},
      {"an option anywhere", {"a.pas", "1", "2", "--inherited"}, true},
      {"relaxed alone", {"--relaxed"}, true},
      {"another option: left to the other modes", {"--help"}, false},
      {"a file and switches", {"a.pas", "/B"}, false},
      {"nothing", {}, false},
      {"one dash", {"-definition"}, false},
      {"the usage first", {"/?", "--definition"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(IsNavigationCommandLine(row.arguments), row.navigation);
  }
  const Arguments unknown = {"a.pas", "--help", "--x"};
  // The result is a pointer, null when there is no such option, so it is checked before the next
  // line reads through it. Here the first of two candidates is the one reported.
  ASSERT_NE(UnknownLongOption(unknown), nullptr);
  EXPECT_EQ(*UnknownLongOption(unknown), "--help");
  EXPECT_EQ(UnknownLongOption({"a.pas", "-x", "/B"}), nullptr);
}

TEST(NavigationRunTest, ArgumentsMakeOneRequestOrGiveOneReason) {
  // The mode and relaxed fields count only in rows without an error; the failing rows carry
  // Definition and false as fillers that are never compared.
  struct Row {
    const char* name;
    Arguments arguments;
    const char* error;  // empty when a request is made
    NavigationMode mode;
    bool relaxed;
  } rows[] = {
      {"definition", {"--definition", "a.pas", "12", "7"}, "", NavigationMode::Definition, false},
      {"relaxed before the rest",
       {"--relaxed", "--definition", "a.pas", "12", "7"},
       "",
       NavigationMode::Definition,
       true},
      {"inherited", {"--inherited", "a.pas", "12", "7"}, "", NavigationMode::Inherited, false},
      {"select block",
       {"--select-block", "a.pas", "12", "7"},
       "",
       NavigationMode::SelectBlock,
       false},
      {"a file name beginning with two dashes is an option",
       {"--definition", "--a.pas", "1", "1"},
       "Unknown option -- --a.pas",
       NavigationMode::Definition,
       false},
      {"no command",
       {"--relaxed", "a.pas", "1", "1"},
       "Missing --definition, --inherited or --select-block",
       NavigationMode::Definition,
       false},
      {"two commands",
       {"--definition", "--inherited", "a.pas", "1", "1"},
       "Only one of --definition, --inherited and --select-block at a time",
       NavigationMode::Definition,
       false},
      {"relaxed with another command",
       {"--select-block", "a.pas", "1", "1", "--relaxed"},
       "--relaxed goes with --definition only",
       NavigationMode::Definition,
       false},
      {"a missing column",
       {"--definition", "a.pas", "1"},
       "Missing FILE LINE COL",
       NavigationMode::Definition,
       false},
      {"nothing after the command",
       {"--inherited"},
       "Missing FILE LINE COL",
       NavigationMode::Definition,
       false},
      {"an extra argument",
       {"--definition", "a.pas", "1", "2", "/B"},
       "Too many arguments -- /B",
       NavigationMode::Definition,
       false},
      {"a line that is no number",
       {"--definition", "a.pas", "x", "2"},
       "Bad line number -- x",
       NavigationMode::Definition,
       false},
      {"line 0",
       {"--definition", "a.pas", "0", "2"},
       "Bad line number -- 0",
       NavigationMode::Definition,
       false},
      {"a negative column",
       {"--definition", "a.pas", "3", "-2"},
       "Bad column number -- -2",
       NavigationMode::Definition,
       false},
      {"a column beyond 16 bits",
       {"--definition", "a.pas", "3", "40000"},
       "Bad column number -- 40000",
       NavigationMode::Definition,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    // A column of -2 has a single dash, so it is taken as a position and then fails as a number,
    // not as an unknown option. 40000 fails because it lies above 32767, the largest signed 16-bit
    // value.
    const auto request = ParseNavigationArguments(row.arguments, error);
    EXPECT_EQ(error, row.error);
    // A request and an error text exclude each other: an empty error must come with a request, any
    // other text with none.
    ASSERT_EQ(request.has_value(), *row.error == '\0');
    // Rows that expect an error are done here; the checks below read through the optional and need
    // a value in it.
    if (!request) continue;
    EXPECT_EQ(request->Mode, row.mode);
    EXPECT_EQ(request->Relaxed, row.relaxed);
    EXPECT_EQ(request->FileName, "a.pas");
  }
}

// Gives each test its own directory tree, since GoogleTest builds a new object and calls SetUp for
// every test. Cache files and edited sources of one test therefore do not reach another.
class NavigationProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout_ = test::LayOutNavigationFixtures(dir_);
    program_ = dir_.MakeDirectory("bin");
    StyleSettings style;
    // Has to follow the laying out of the fixtures, because the path is made from their
    // directories. Through it the program finds units outside its working directory.
    style.SearchPath = test::NavigationSearchPath(layout_);
    const StyleBytes bytes = style.ToBytes();
    // The length is passed along with the pointer, so a zero byte among the settings does not cut
    // the file short.
    dir_.Write("bin/Tolmar.INI",
               std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  // The work directory is the current one for the program, so a bare Drawing.pas is found there
  // and no row needs a full path.
  test::ProgramResult Run(const Arguments& arguments) {
    return test::RunProgram(program_, arguments, layout_.Work);
  }

  test::TempDirectory dir_;
  test::NavigationFixtureLayout layout_;
  // File names are appended to this directory name directly, as in the check for Tolmar.LOG, so it
  // has to end in a slash.
  std::string program_;
};

TEST_F(NavigationProgramTest, AnswersMessagesAndExitCodes) {
  // A place in another unit is answered with that unit's directory in front, a place in the file
  // asked about with the name as it was given.
  const std::string unit = layout_.Units + "StrUtilsEx.pas";
  // Exit code 0 comes with an answer, 1 with a search that ran but had nothing to give at that
  // word, and 2 with a request that could not be carried out: bad arguments, an unreadable file or
  // a position outside it.
  struct Row {
    const char* name;
    Arguments arguments;
    int exitCode;
    std::vector<std::string> output;
  } rows[] = {
      {"a declaration in the file",
       {"--definition", "Drawing.pas", "54", "4"},
       0,
       {"Drawing.pas:23:3"}},
      {"a column on the word's last character",
       {"--definition", "Drawing.pas", "54", "7"},
       0,
       {"Drawing.pas:23:3"}},
      {"a declaration in a unit on the search path",
       {"--definition", "Drawing.pas", "54", "12"},
       0,
       {unit + ":7:3"}},
      {"relaxed", {"--definition", "Drawing.pas", "61", "8", "--relaxed"}, 0, {"Drawing.pas:10:5"}},
      {"not found", {"--definition", "Drawing.pas", "65", "12"}, 1, {"Cannot find 'Part'"}},
      {"inside with",
       {"--definition", "Drawing.pas", "63", "5"},
       1,
       {"In 'WITH' scope, point to record name or use Relaxed mode."}},
      {"a reserved word",
       {"--definition", "Drawing.pas", "1", "1"},
       1,
       {"No reason to search for 'program'"}},
      {"inherited", {"--inherited", "Drawing.pas", "36", "3"}, 0, {"TBASE"}},
      {"inherited after the methods",
       {"--inherited", "Drawing.pas", "54", "3"},
       1,
       {"Cursor must be in method implementation"}},
      {"select block", {"--select-block", "Drawing.pas", "69", "3"}, 0, {"Drawing.pas:69:3-71:5"}},
      {"select block on another word",
       {"--select-block", "Drawing.pas", "61", "3"},
       1,
       {"Here not selectable block"}},
      {"a missing file",
       {"--definition", "Nowhere.pas", "1", "1"},
       2,
       {"Cannot find -- Nowhere.pas"}},
      {"a directory", {"--definition", ".", "1", "1"}, 2, {"Cannot read . -- IOResult = 5"}},
      // Its open must not wait for a writer that never comes: it reads as empty.
      {"a named pipe nobody writes",
       {"--definition", "Pipe.pas", "1", "1"},
       2,
       {"Position past the end of Pipe.pas -- 1:1"}},
      {"a line past the end",
       {"--definition", "Drawing.pas", "73", "1"},
       2,
       {"Position past the end of Drawing.pas -- 73:1"}},
      {"a column past the end",
       {"--definition", "Drawing.pas", "2", "2"},
       2,
       {"Position past the end of Drawing.pas -- 2:2"}},
      // A file the program could not hold whole: the position is past what was read of it.
      {"a column past what was read of a long line",
       {"--definition", "Long.pas", "2", "290"},
       2,
       {"Position past what was read of Long.pas (a line over 255 characters, more than 16380 "
        "lines or text after a Ctrl-Z) -- 2:290"}},
      {"a bad number", {"--inherited", "Drawing.pas", "1x", "1"}, 2, {"Bad line number -- 1x"}},
      {"an unknown option", {"--help"}, 2, {"Unknown option -- --help"}},
      {"an unknown option with a file and a batch switch",
       {"Drawing.pas", "/B", "--fast"},
       2,
       {"Unknown option -- --fast"}},
  };
  // Has to exist before the loop reaches its row. An ordinary open for reading blocks on a pipe
  // until some writer opens it, which would hang the run.
  ASSERT_EQ(mkfifo((layout_.Work + "Pipe.pas").c_str(), 0600), 0);
  std::ofstream(layout_.Work + "Long.pas")
      << "program L;\r\n{" << std::string(300, 'x') << "}\r\nbegin\r\nend.\r\n";
  // The rows share one directory, so a later row may be served from cache files an earlier one
  // left. The answers must not depend on that.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const test::ProgramResult result = Run(row.arguments);
    EXPECT_EQ(result.ExitCode, row.exitCode);
    // Answers and messages alike go to standard output, whatever the exit code, and standard error
    // stays empty.
    EXPECT_EQ(test::SplitLines(result.Output), row.output);
    EXPECT_EQ(result.Errors, "");
  }
  // The command line never opens the batch log.
  EXPECT_FALSE(fs::exists(program_ + "Tolmar.LOG"));
}

TEST_F(NavigationProgramTest, TheFirstSearchLeavesCacheFilesThatTheSecondIsServedFrom) {
  const std::string unit = layout_.Units + "StrUtilsEx.pas";
  const Arguments later = {"--definition", "Drawing.pas", "54", "12"};
  // Nothing is cached yet, so this run parses the sources. The rest of the test builds on its
  // cache files and stops here if the answer is wrong.
  ASSERT_EQ(test::SplitLines(Run(later).Output), std::vector<std::string>{unit + ":7:3"});
  // Each cache file lies beside its source. Shapes gets one as well, although the answer comes
  // from StrUtilsEx.
  for (const std::string& cache : {layout_.Work + "Drawing.sym", layout_.Units + "Shapes.sym",
                                   layout_.Units + "StrUtilsEx.sym"}) {
    SCOPED_TRACE(cache);
    // An assertion rather than an expectation, because file_size throws for a file that does not
    // exist.
    ASSERT_TRUE(fs::exists(cache));
    EXPECT_GT(fs::file_size(cache), 0u);
  }
  // Taken after the first run, to show later whether the second one wrote the cache files again.
  const auto programCacheTime = fs::last_write_time(layout_.Work + "Drawing.sym");
  const auto unitCacheTime = fs::last_write_time(layout_.Units + "StrUtilsEx.sym");

  // Both files change without a later date (and keep their line counts, which a cache
  // file must match): the program now declares Later before its use, the unit no longer
  // does. A second program run that still finds the unit's place reads both tables from
  // the cache files, and leaves the cache files as they were.
  test::RewriteKeepingTime(layout_.Drawing,
                           test::ReplacedInFile(layout_.Drawing, "  Total, Count: Integer;",
                                                "  Later, Count: Integer;"));
  // Other is as long as Later, just as Later is as long as the Total it replaces in the program,
  // so neither the sizes nor the line counts change.
  test::RewriteKeepingTime(unit, test::ReplacedInFile(unit, "Later", "Other"));
  const test::ProgramResult second = Run(later);
  EXPECT_EQ(second.ExitCode, 0);
  // Any fresh parse would show: reading the program again would find Later in Drawing.pas itself,
  // and reading only the unit again would find no Later at all. The old place in the unit is left
  // only when both tables come from the cache.
  EXPECT_EQ(test::SplitLines(second.Output), std::vector<std::string>{unit + ":7:3"});
  EXPECT_EQ(fs::last_write_time(layout_.Work + "Drawing.sym"), programCacheTime);
  EXPECT_EQ(fs::last_write_time(layout_.Units + "StrUtilsEx.sym"), unitCacheTime);

  // A source with a later date than its cache is parsed again.
  fs::last_write_time(unit, fs::file_time_type::clock::now() + std::chrono::hours(1));
  // The hour added puts the unit's date clearly after its cache file, however coarse the file
  // system's clock is. Drawing.pas keeps its old date.
  const test::ProgramResult third = Run(later);
  // The unit is parsed again and now holds Other, while the program's table still comes from its
  // cache, without the Later that Drawing.pas now declares. So the name is found in neither.
  EXPECT_EQ(third.ExitCode, 1);
  EXPECT_EQ(test::SplitLines(third.Output), std::vector<std::string>{"Cannot find 'Later'"});
}

}  // namespace
}  // namespace tolmar
