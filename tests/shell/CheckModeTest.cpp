// Check mode end to end: the built program over a temporary folder, its exit codes, what it
// prints, and that it writes nothing anywhere.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "style/StyleSettings.h"
#include "support/ProgramRunner.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

namespace fs = std::filesystem;

using test::ProgramResult;
using test::RunProgram;
using test::SplitLines;
using test::TempDirectory;

// Tests put sources into a temporary folder, run the program there through Check, and compare its
// exit code, standard output and standard error with what they expect. Check takes a snapshot of
// the folders before and after the run, so a test that goes through it also fails on a stray
// write. Where a test needs text that is already formatted, Reformatted gets it from a real batch
// run in a folder of its own. Both kinds of run use the same program folder, so a style file
// placed there affects the runs that come after it.
constexpr const char* Messy = "program A;\r\nvar i:integer;\r\nbegin\r\ni:=1;\r\nend.\r\n";
constexpr const char* Broken = "program D;\r\nbegin\r\nend;\r\nend;\r\nend.\r\n";

// Binary mode keeps CR and LF as they are in the file. A file that cannot be opened reads as an
// empty string.
std::string ReadWhole(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every entry below a folder with its modification time and size, and the bytes of every
// file but the program itself.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  // Keyed by path, so comparing two snapshots does not depend on the order in which the iterator
  // finds the entries.
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat info {};
    stat(entry.path().c_str(), &info);
    // The nanoseconds let a rewrite with the same bytes within the same second still show. A
    // subfolder's time also records names added to it or removed from it; the top folder is not an
    // entry itself, so its own time is not compared.
    std::string state = std::to_string(info.st_mtim.tv_sec) + "." +
                        std::to_string(info.st_mtim.tv_nsec) + " " + std::to_string(info.st_size);
    // The program's bytes are left out, but its time and size are still recorded above.
    if (entry.is_regular_file() && entry.path().filename() != "tolmar") {
      state += ":" + ReadWhole(entry.path().string());
    }
    entries[entry.path().string()] = state;
  }
  return entries;
}

// GoogleTest builds a new fixture for each test, so each one starts with three fresh folders.
// Keeping them apart lets a failed check tell which folder was written to.
class CheckModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Run once so that the program (and nothing else) is in its folder before snapshots.
    RunProgram(program_.Path(), {"/?"});
  }

  // The text a batch run gives source, so that a file can be made "already formatted".
  std::string Reformatted(const std::string& source) {
    // A separate folder keeps what the batch writes out of sources_, where it would match a test's
    // pattern or show in its snapshots.
    TempDirectory work;
    const std::string name = work.Write("x.pas", source);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so needs a void
    // function. After a failure the caller still gets whatever x.pas holds.
    EXPECT_EQ(RunProgram(program_.Path(), {name, "/B", "/S"}, work.Path()).ExitCode, 0);
    return work.Read("x.pas");
  }

  // Runs the program in the sources' folder and checks that neither folder changed, nor
  // was anything left in the temporary folder.
  ProgramResult Check(const std::vector<std::string>& arguments) {
    const auto sourcesBefore = Snapshot(sources_.Path());
    const auto programBefore = Snapshot(program_.Path());
    const char* previous = getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards the pointer
    // is only compared with null, which tells a variable that was unset from one that was empty.
    const std::string previousTemporary = previous != nullptr ? previous : "";
    // Points at a folder that starts empty and that only this fixture uses, so anything found
    // there after the run was left by the program.
    setenv("TMPDIR", temporary_.Path().c_str(), 1);
    ProgramResult result = RunProgram(program_.Path(), arguments, sources_.Path());
    if (previous != nullptr) {
      setenv("TMPDIR", previousTemporary.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    EXPECT_EQ(Snapshot(sources_.Path()), sourcesBefore) << "the check wrote in the sources' folder";
    EXPECT_EQ(Snapshot(program_.Path()), programBefore)
        << "the check wrote in the program's folder";
    EXPECT_TRUE(fs::is_empty(temporary_.Path())) << "the check left files behind";
    return result;
  }

  TempDirectory program_;
  TempDirectory sources_;
  TempDirectory temporary_;
};

TEST_F(CheckModeTest, ExitCodesAndTheFilesThatWouldChange) {
  const std::string clean = Reformatted(Messy);
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    int exitCode;
    std::vector<std::string> listed;
  };
  const std::vector<Case> cases = {
      {"nothing would change", {{"a.pas", clean}, {"b.pas", clean}}, 0, {}},
      {"one file would change", {{"a.pas", clean}, {"b.pas", Messy}}, 1, {"b.pas"}},
      {"an abort outranks a change; the other files are still checked",
       {{"a.pas", Messy}, {"b.pas", Broken}, {"c.pas", Messy}},
       2,
       {"a.pas", "c.pas"}},
      // Nothing was checked: a CI step must not pass on a mistyped pattern.
      {"no file matches", {}, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture lasts for all the cases, so the previous case's files must go first; the case
    // without files would otherwise find them.
    for (const auto& entry : fs::directory_iterator(sources_.Path())) fs::remove_all(entry.path());
    for (const auto& [name, text] : c.files) sources_.Write(name, text);
    // Three spellings of one request: separate switches, the long option ahead of an upper-case
    // pattern, and joined lower-case switches. They can share one set of files because a check
    // changes none of them.
    for (const std::vector<std::string>& form :
         {std::vector<std::string>{"*.pas", "/B", "/C"},
          std::vector<std::string>{"--check", "*.PAS"}, std::vector<std::string>{"*.pas", "/bc"}}) {
      SCOPED_TRACE(form[0] + " " + form[1]);
      const ProgramResult result = Check(form);
      EXPECT_EQ(result.ExitCode, c.exitCode) << result.Errors;
      EXPECT_EQ(SplitLines(result.Output), c.listed);
    }
  }
}

TEST_F(CheckModeTest, AnAbortIsReportedOnStandardError) {
  sources_.Write("broken.pas", Broken);
  const ProgramResult result = Check({"--check", sources_.File("broken.pas")});
  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_EQ(result.Output, "");
  EXPECT_EQ(result.Errors,
            sources_.File("broken.pas") + ":Abort at line 4. Nest_Error -- unexpected end\n");
}

TEST_F(CheckModeTest, APatternThatMatchesNoFileIsSaidAndEndsWithTwo) {
  sources_.Write("a.pas", Messy);
  // A folder whose name fits the pattern must not count as a source.
  sources_.MakeDirectory("folder.pas");
  for (const char* pattern : {"src/*.pas", "a.pass", "folder.pas"}) {
    SCOPED_TRACE(pattern);
    // Either option alone starts a check, so both must report the missing match alike.
    for (const char* diff : {"--check", "--diff"}) {
      const ProgramResult result = Check({diff, pattern});
      EXPECT_EQ(result.ExitCode, 2);
      EXPECT_EQ(result.Output, "");
      EXPECT_EQ(result.Errors, std::string("No file matches -- ") + pattern + "\n");
    }
  }
}

TEST_F(CheckModeTest, DiffShowsWhatWouldChange) {
  sources_.Write("a.pas", Messy);
  const std::string clean = Reformatted(Messy);
  const ProgramResult result = Check({"--check", "--diff", "a.pas"});
  EXPECT_EQ(result.ExitCode, 1);
  const std::vector<std::string> lines = SplitLines(result.Output);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "--- a.pas\t(original)");
  EXPECT_EQ(lines[1], "+++ a.pas\t(reformatted)");
  // Applying the hunks to the file gives the reformatted text.
  std::vector<std::string> original = SplitLines(Messy);
  std::vector<std::string> patched;
  // Index of the next original line not yet used, counted from 0, while hunk headers count from 1.
  std::size_t at = 0;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("@@ -", 0) == 0) {
      // stoul stops at the first character that is not a digit, so "@@ -3,4 +3,5 @@" gives 3. The
      // loop below then copies the lines at index 0 and 1 and stops with at = 2, the third line,
      // where the hunk begins.
      const std::size_t start = std::stoul(line.substr(4));
      while (at + 1 < start) patched.push_back(original[at++]);
    } else if (line[0] == ' ' || line[0] == '-') {
      // The diff's lines keep the file's line ends, CR LF here, the CR included.
      EXPECT_EQ(line.substr(1), original.at(at));
      // A removed line is compared and passed over like a context line, but not copied.
      if (line[0] == ' ') patched.push_back(original[at]);
      ++at;
    } else if (line[0] == '+') {
      // An added line uses up no original line, so the index stays.
      patched.push_back(line.substr(1));
    }
  }
  while (at < original.size()) patched.push_back(original[at++]);
  EXPECT_EQ(patched, SplitLines(clean));
  // The switches, the two long options together and --diff alone must print the same diff.
  EXPECT_EQ(Check({"a.pas", "/B", "/C", "--diff"}).Output, result.Output);
  EXPECT_EQ(Check({"--diff", "a.pas"}).Output, result.Output);
}

// The text without its CRs: the lines of a file whatever its line ends.
std::string WithoutCarriageReturns(const std::string& text) {
  std::string lines;
  for (char c : text) {
    if (c != '\r') lines += c;
  }
  return lines;
}

// Runs patch on file with diff in folder, what it says kept in folder's "patch.log"; its
// exit code (0: every hunk applied).
int RunPatch(const TempDirectory& folder, const std::string& file, const std::string& diff) {
  const std::string diffName = folder.Write("changes.diff", diff);
  // The shell splits this command and nothing in it is quoted, so the folder's path and the file
  // name must hold no spaces or shell characters.
  const std::string command = "patch --silent --no-backup-if-mismatch " + folder.Path() + "/" +
                              file + " " + diffName + " > " + folder.Path() + "/patch.log 2>&1";
  const int status = std::system(command.c_str());
  // The shell exits with 127 when it cannot find a command, which tells a missing patch from a
  // hunk that failed.
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 127)
      << "patch is needed (scripts/install-deps.sh installs it)";
  // -1 covers a shell that did not start or was ended by a signal, and cannot be confused with an
  // exit code of patch.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(CheckModeTest, TheDiffAppliesWithPatch) {
  struct Case {
    const char* name;
    std::string source;
    // The patched file is the batch's bytes; else its lines are the batch's lines (a line
    // the diff leaves alone keeps its end, or its lack of one).
    bool batchBytes;
  };
  const std::string lf = WithoutCarriageReturns(Messy);
  // Cutting two characters from the CR LF text, or one from the LF text, removes just the final
  // line end, so those files stop right after "end.".
  const Case cases[] = {
      {"CR LF, as the batch writes", Messy, true},
      {"LF", lf, false},
      {"CR LF, the last line without its end", std::string(Messy).substr(0, strlen(Messy) - 2),
       false},
      {"LF, the last line without its end", lf.substr(0, lf.size() - 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sources_.Write("a.pas", c.source);
    const std::string clean = Reformatted(c.source);
    const ProgramResult result = Check({"--check", "--diff", "a.pas"});
    EXPECT_EQ(result.ExitCode, 1);
    TempDirectory work;
    // Patch works on a copy in its own folder, where its diff and log do not mix with the sources.
    work.Write("a.pas", c.source);
    EXPECT_EQ(RunPatch(work, "a.pas", result.Output), 0) << result.Output << work.Read("patch.log");
    if (c.batchBytes) {
      EXPECT_EQ(work.Read("a.pas"), clean);
    } else {
      EXPECT_EQ(SplitLines(WithoutCarriageReturns(work.Read("a.pas"))),
                SplitLines(WithoutCarriageReturns(clean)));
    }
  }
}

TEST_F(CheckModeTest, LineEndsAloneAreAChange) {
  std::string lf;
  for (char c : Reformatted(Messy)) {
    if (c != '\r') lf += c;
  }
  sources_.Write("a.pas", lf);
  EXPECT_EQ(Check({"--check", "a.pas"}).Output, "a.pas\n");
  const ProgramResult diff = Check({"--diff", "a.pas"});
  EXPECT_EQ(diff.ExitCode, 1);
  // With no line of text to show as changed, one sentence takes the place of the headers and
  // hunks, though the exit code is still 1.
  EXPECT_EQ(diff.Output, "Only the line ends of a.pas would change (to CR LF).\n");
}

TEST_F(CheckModeTest, FilesABatchLeavesAloneAreNotChanges) {
  // The spacing here is not what a batch would write, so without the protection this file would be
  // listed as a change.
  sources_.Write("protected.pas", "{+e}\r\nprogram  P;begin end.\r\n");
  sources_.Write("long.pas", "program L;\r\n{" + std::string(300, 'x') + "}\r\nbegin end.\r\n");
  const ProgramResult result = Check({"--check", "*.pas"});
  // Files left alone do not raise the exit code, and their messages go to standard error, so the
  // list of changes stays empty.
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Output, "");
  EXPECT_EQ(
      SplitLines(result.Errors),
      (std::vector<std::string>{"long.pas cannot be reformatted without losing text, no changes.",
                                "protected.pas is protected, no changes."}));
}

TEST_F(CheckModeTest, TheStyleFileDecides) {
  const std::string clean = Reformatted(Messy);
  sources_.Write("a.pas", clean);
  // Shows that the text is unchanged under the style it was made with, so the 1 expected further
  // down comes from the style file alone.
  EXPECT_EQ(Check({"--check", "a.pas"}).ExitCode, 0);
  StyleSettings wide;
  wide.IndentSpaces = 5;
  const StyleBytes bytes = wide.ToBytes();
  // Must come after Reformatted, which runs the program from this same folder and would otherwise
  // format with the wide indent as well.
  program_.Write("Tolmar.INI",
                 std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const ProgramResult result = Check({"--check", "a.pas"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Output, "a.pas\n");
}

TEST_F(CheckModeTest, WorkersPrintWhatOneWorkerPrints) {
  const std::string clean = Reformatted(Messy);
  for (int i = 0; i < 40; ++i) {
    // Starting at 100 keeps the numbers at three digits, f100 to f139, so name order is also
    // number order.
    const std::string name = "f" + std::to_string(100 + i);
    sources_.Write(name + ".pas", i % 3 == 0 ? clean : Messy);
  }
  // Takes the place of the f120.pas written by the loop, as the next line does for f130.pas, so
  // the abort and the protected file fall in the middle of the run.
  sources_.Write("f120.pas", Broken);
  sources_.Write("f130.pas", "{+e}\r\nprogram P;begin end.\r\n");
  // Two sources whose backups would be one file: the second is left alone, in name order.
  sources_.Write("twin.pas", Messy);
  sources_.Write("TWIN.PAS", Messy);
  const ProgramResult one = Check({"--check", "--diff", "*.pas", "/1"});
  const ProgramResult all = Check({"--check", "--diff", "*.pas"});
  EXPECT_EQ(one.ExitCode, 2);
  EXPECT_EQ(all.ExitCode, one.ExitCode);
  EXPECT_EQ(all.Output, one.Output);
  EXPECT_EQ(all.Errors, one.Errors);
  // Equal output alone would also pass if both runs missed these cases, so each message is looked
  // for by name.
  EXPECT_NE(one.Errors.find("f120.pas:Abort at line 4."), std::string::npos);
  EXPECT_NE(one.Errors.find("f130.pas is protected, no changes."), std::string::npos);
  EXPECT_NE(one.Errors.find("twin.pas cannot be backed up, no changes."), std::string::npos);
  EXPECT_EQ(Check({"*.pas", "/B", "/C"}).Output, Check({"*.pas", "/B", "/C", "/1"}).Output);
}

TEST_F(CheckModeTest, BadCommandLinesEndWithTwo) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The folder holds no a.pas, so the second case also shows that an unknown option is reported
  // ahead of a name that matches nothing.
  const Case cases[] = {
      {{"--check"}, "Check mode needs a file name (wildcards allowed)\n"},
      {{"--check", "a.pas", "--colour"}, "Unknown option -- --colour\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const ProgramResult result = Check(c.arguments);
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Errors, c.message);
    EXPECT_EQ(result.Output, "");
  }
}

}  // namespace
}  // namespace tolmar
