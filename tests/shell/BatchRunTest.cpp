// The batch run end to end: the built program over fixture files in a program directory of
// the test's own, checking the files, the backups, the log and the console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BatchFolders.h"

namespace tolmar {
namespace {

using test::ProgramResult;
using test::RunProgram;
using test::SplitLines;
using test::TempDirectory;

// Messy but valid sources: reformatting changes their layout.
constexpr const char* ProgramA =
    "program A;\r\nvar i:integer;\r\nbegin\r\ni:=1;\r\nif i>0 then i:=2;\r\nend.\r\n";
// Four lines, as ProgramA has six; the console test expects these counts.
constexpr const char* ProgramB = "program B;\r\nbegin\r\nwriteln('b');\r\nend.\r\n";
constexpr const char* UnitC =
    "unit C;\r\ninterface\r\nprocedure P;\r\nimplementation\r\n"
    "procedure P;\r\nbegin\r\nend;\r\nend.\r\n";
// A statement part that closes once too often.
constexpr const char* Broken = "program D;\r\nbegin\r\nend;\r\nend;\r\nend.\r\n";

using BatchRunTest = test::BatchFolders;
using test::Normalized;

// The text file beside the two programs shows that the batch keeps to its pattern: it must stay as
// it is and get no backup.
TEST_F(BatchRunTest, ReformatsEveryMatchWithBackupsLogAndProgress) {
  WriteSource("a.pas", ProgramA);
  WriteSource("b.pas", ProgramB);
  WriteSource("notes.txt", "not pascal\r\n");
  const ProgramResult result = Batch({"/B"});
  ASSERT_EQ(result.ExitCode, 0) << result.Output << result.Errors;

  EXPECT_EQ(sources_.Read("a.~as"), ProgramA);
  EXPECT_EQ(sources_.Read("b.~as"), ProgramB);
  EXPECT_NE(sources_.Read("a.pas"), ProgramA);
  EXPECT_NE(sources_.Read("b.pas"), ProgramB);
  EXPECT_EQ(sources_.Read("notes.txt"), "not pascal\r\n");
  // A backup name has a tilde in place of the extension's first letter, as a.pas gives a.~as, so a
  // backup of notes.txt would carry this name.
  EXPECT_FALSE(sources_.Exists("notes.~xt"));

  // Two starred lines enclose the log, and each source adds four: a blank, its name, the memory
  // figures and the outcome. The first source's outcome is therefore entry 4, which other tests
  // read by that index. The figures change from run to run and stand as N after Normalized.
  const std::vector<std::string> expectedLog = {
      "*** MemAvail N MaxAvail N",
      "",
      "SourceFileName: " + Source("a.pas"),
      "MemAvail N MaxAvail N",
      Source("a.pas") + " saved as " + Source("a.~as"),
      "",
      "SourceFileName: " + Source("b.pas"),
      "MemAvail N MaxAvail N",
      Source("b.pas") + " saved as " + Source("b.~as"),
      "*** MemAvail N MaxAvail N",
  };
  EXPECT_EQ(Normalized(LogText()), expectedLog);

  // The console has no starred lines; for each source it shows the memory figures, the line count,
  // a progress line and the outcome, and the closing lines come once at the end.
  const std::vector<std::string> expectedConsole = {
      "MemAvail N MaxAvail N",
      Source("a.pas") + " 6 lines",
      ".",
      Source("a.pas") + " saved as " + Source("a.~as"),
      "MemAvail N MaxAvail N",
      Source("b.pas") + " 4 lines",
      ".",
      Source("b.pas") + " saved as " + Source("b.~as"),
      "Tolmar -- done",
      "LogFile -- " + program_.File("Tolmar.LOG"),
  };
  EXPECT_EQ(Normalized(result.Output), expectedConsole);
}

TEST_F(BatchRunTest, SilentRunShowsOnlyMemoryAndClosingLines) {
  WriteSource("a.pas", ProgramA);
  // The silent switch takes away the line count, the progress and the backup message; the log is
  // still written, as the last check shows.
  const ProgramResult result = Batch({"/B", "/S"});
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_EQ(Normalized(result.Output),
            (std::vector<std::string>{"MemAvail N MaxAvail N", "Tolmar -- done",
                                      "LogFile -- " + program_.File("Tolmar.LOG")}));
  EXPECT_EQ(sources_.Read("a.~as"), ProgramA);
  EXPECT_NE(Normalized(LogText()).size(), 0u);
}

TEST_F(BatchRunTest, ExistingBackupIsKeptWithoutReplaceSwitch) {
  WriteSource("a.pas", ProgramA);
  WriteSource("a.~as", "older backup\r\n");
  // Both switches are run together in one argument here, where other tests pass them apart.
  const ProgramResult result = Batch({"/BS"});
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_EQ(sources_.Read("a.~as"), "older backup\r\n");
  EXPECT_NE(sources_.Read("a.pas"), ProgramA);  // reformatted all the same
  const std::vector<std::string> log = Normalized(LogText());
  // Keeps log[4] in range. Entries 0 to 3 are the starred line, the blank, the source name and the
  // memory figures, so entry 4 is what became of the first source.
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[4], Source("a.~as") + " -- existing backup not replaced ");
}

TEST_F(BatchRunTest, ReplaceSwitchOverwritesExistingBackup) {
  WriteSource("a.pas", ProgramA);
  WriteSource("a.~as", "older backup\r\n");
  const ProgramResult result = Batch({"/B", "/R"});
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  // The older backup is gone, and the new one holds the text as it was just before this run.
  EXPECT_EQ(sources_.Read("a.~as"), ProgramA);
}

TEST_F(BatchRunTest, ProtectedFileIsLeftAlone) {
  // The extra blanks and the body squeezed onto one line would change in a reformat, so an
  // unchanged text shows that the file was really left alone.
  const std::string text = "{+e}\r\nprogram   P;begin end.\r\n";
  WriteSource("p.pas", text);
  const ProgramResult result = Batch({"/B"});
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_EQ(sources_.Read("p.pas"), text);
  EXPECT_FALSE(sources_.Exists("p.~as"));
  const std::string line = Source("p.pas") + " is protected, no changes.";
  const std::vector<std::string> log = Normalized(LogText());
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[4], line);
  const std::vector<std::string> console = Normalized(result.Output);
  ASSERT_GE(console.size(), 2u);
  // The refusal comes straight after the memory line at index 0, with no line count or progress in
  // between.
  EXPECT_EQ(console[1], line);
}

TEST_F(BatchRunTest, FileThatLoadingWouldCutIsLeftAloneAndTheBatchGoesOn) {
  // The comment line is 302 characters long with its braces, more than loading keeps, so going on
  // would lose text.
  const std::string longLine = "program L;\r\n{" + std::string(300, 'x') + "}\r\nbegin end.\r\n";
  WriteSource("a.pas", longLine);
  WriteSource("b.pas", ProgramB);
  const ProgramResult result = Batch({"/B", "/S"});
  // A refused source is no failure: the exit code stays 0 and the next source is still
  // reformatted.
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_EQ(sources_.Read("a.pas"), longLine);
  EXPECT_FALSE(sources_.Exists("a.~as"));
  EXPECT_EQ(sources_.Read("b.~as"), ProgramB);
  const std::string warning =
      Source("a.pas") + " cannot be reformatted without losing text, no changes.";
  // The warning reaches the console in spite of the silent switch.
  EXPECT_NE(result.Output.find(warning), std::string::npos) << result.Output;
  EXPECT_NE(LogText().find(warning), std::string::npos);
}

// Sources finished before the abort keep their new text and their backups; nothing is rolled back.
// The aborting one and those after it must be untouched, with no backup begun.
TEST_F(BatchRunTest, AbortInThirdOfFiveFilesStopsTheBatch) {
  WriteSource("1.pas", ProgramA);
  WriteSource("2.pas", ProgramB);
  WriteSource("3.pas", Broken);
  WriteSource("4.pas", ProgramA);
  WriteSource("5.pas", UnitC);
  const ProgramResult result = Batch({"/B"});
  EXPECT_EQ(result.ExitCode, 1) << result.Output;

  EXPECT_TRUE(sources_.Exists("1.~as"));
  EXPECT_TRUE(sources_.Exists("2.~as"));
  EXPECT_EQ(sources_.Read("3.pas"), Broken);
  EXPECT_FALSE(sources_.Exists("3.~as"));
  EXPECT_EQ(sources_.Read("4.pas"), ProgramA);
  EXPECT_FALSE(sources_.Exists("4.~as"));
  EXPECT_EQ(sources_.Read("5.pas"), UnitC);

  const std::vector<std::string> log = Normalized(LogText());
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.back(), "*** MemAvail N MaxAvail N");
  // Counted from the end: the closing starred line is last, the report stands before it, and the
  // memory line of the aborted source before that. The size check above keeps these unsigned
  // subtractions from wrapping round.
  const std::string& report = log[log.size() - 2];
  // A backward search that starts at position 0 can match only there, so this tests for a prefix.
  // The line number and message that follow are left open.
  EXPECT_EQ(report.rfind(Source("3.pas") + ":Abort at line ", 0), 0u) << report;
  EXPECT_EQ(log[log.size() - 3], "MemAvail N MaxAvail N");

  const std::vector<std::string> console = Normalized(result.Output);
  const std::vector<std::string> banner = {
      "",
      "   ****************************************************",
      "   *                                                  *",
      "   *        Error in processing, see LogFile.         *",
      "   *                                                  *",
      "   ****************************************************",
      "",
      "Tolmar -- done",
      "LogFile -- " + program_.File("Tolmar.LOG"),
      "ExitCode 1",  // the exit handler reports the failure
  };
  // Without this check a shorter console would put the start of the range below before the
  // beginning of the vector.
  ASSERT_GE(console.size(), banner.size());
  EXPECT_EQ(std::vector<std::string>(console.end() - banner.size(), console.end()), banner);
}

// A lone source (the batch takes it itself) has its backup copied while its run goes on:
// the copy is put in place only after a complete run, so a run that aborts leaves neither a
// backup nor anything temporary; a source in the program folder, beside the scratch file
// its run writes, is backed up and replaced as ever.
TEST_F(BatchRunTest, ALoneSourcesBackupIsInPlaceOnlyAfterACompleteRun) {
  WriteSource("z.pas", Broken);
  ProgramResult result = Batch({"/B", "/S"});
  EXPECT_EQ(result.ExitCode, 1) << result.Output;
  EXPECT_EQ(test::DirectoryNames(sources_.Path()), std::vector<std::string>{"z.pas"});
  EXPECT_EQ(sources_.Read("z.pas"), Broken);

  // a.pas comes before z.pas, so it is finished and backed up before the broken one ends the
  // batch; that is why the exit code is still 1.
  WriteSource("a.pas", ProgramA);
  result = Batch({"/B", "/S", "/1"});
  ASSERT_EQ(result.ExitCode, 1) << result.Output;  // z.pas still aborts, after a.pas
  EXPECT_EQ(sources_.Read("a.~as"), ProgramA);
  // The names are compared in byte order, in which p comes before the tilde.
  EXPECT_EQ(test::DirectoryNames(sources_.Path()),
            (std::vector<std::string>{"a.pas", "a.~as", "z.pas"}));

  program_.Write("p.pas", ProgramA);
  result = RunProgram(ProgramDirectory(), {program_.File("p.pas"), "/B", "/S"}, program_.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_EQ(program_.Read("p.~as"), ProgramA);
  // Both files began as ProgramA, so the run in the program folder must give the same text as the
  // run in the sources' folder did.
  EXPECT_EQ(program_.Read("p.pas"), sources_.Read("a.pas"));
}

// A source whose files are written beside its run is reformatted straight into its
// replacement, as a worker's source is: a scratch name that cannot be written (here a
// folder) stops neither one worker nor all, and both leave the same files. Only a source in
// the program folder is still reformatted through the scratch file.
TEST_F(BatchRunTest, TheScratchFileServesOnlyASourceInTheProgramFolder) {
  // A file inside makes Tolmar.TMP a folder that is not empty, so it can neither be opened for
  // writing nor simply be removed as a stale scratch file.
  program_.Write("Tolmar.TMP/keep", "not a scratch file\r\n");
  std::vector<std::string> reformatted;
  for (const std::vector<std::string>& switches :
       {std::vector<std::string>{"/B", "/S", "/1"}, std::vector<std::string>{"/B", "/S"}}) {
    SCOPED_TRACE(switches.size());
    // The pass before has reformatted the sources, so they are written anew. Its backups remain
    // and are not replaced without /R, but they hold these same texts, so the checks below fit
    // both passes.
    WriteSource("a.pas", ProgramA);
    WriteSource("b.pas", ProgramB);
    const ProgramResult result = Batch(switches);
    ASSERT_EQ(result.ExitCode, 0) << result.Output << LogText();
    EXPECT_EQ(sources_.Read("a.~as"), ProgramA);
    EXPECT_EQ(sources_.Read("b.~as"), ProgramB);
    reformatted.push_back(sources_.Read("a.pas") + sources_.Read("b.pas"));
  }
  EXPECT_EQ(reformatted[0], reformatted[1]);
  // Two batches that changed nothing would also agree with each other; this rules that out.
  EXPECT_NE(reformatted[0], std::string(ProgramA) + ProgramB);

  program_.Write("p.pas", ProgramA);
  const ProgramResult result =
      RunProgram(ProgramDirectory(), {program_.File("p.pas"), "/B", "/S"}, program_.Path());
  // Here the scratch file is needed and cannot be opened, so the run fails before the source is
  // touched.
  EXPECT_EQ(result.ExitCode, 1) << result.Output;
  EXPECT_EQ(program_.Read("p.pas"), ProgramA);
  EXPECT_NE(LogText().find("Open " + program_.File("Tolmar.TMP")), std::string::npos)
      << LogText();
}

// The two names agree in their first nine characters. Cut to eight, both would give one backup
// name, and with /R the second backup would overwrite the first.
TEST_F(BatchRunTest, LongNamesGetBackupsOfTheirOwn) {
  WriteSource("Utilities1.pas", ProgramA);
  WriteSource("Utilities2.pas", ProgramB);
  const ProgramResult result = Batch({"/B", "/S", "/R"});
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_EQ(sources_.Read("Utilities1.~as"), ProgramA);
  EXPECT_EQ(sources_.Read("Utilities2.~as"), ProgramB);
}

// One name has no extension to change and the other already has the form of a backup, so writing a
// backup would overwrite the source itself.
TEST_F(BatchRunTest, FileWhoseBackupWouldBeItselfIsLeftAlone) {
  WriteSource("noext", ProgramA);
  WriteSource("old.~as", ProgramB);
  const ProgramResult result =
      RunProgram(ProgramDirectory(), {sources_.File("*"), "/B"}, sources_.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_EQ(sources_.Read("noext"), ProgramA);
  EXPECT_EQ(sources_.Read("old.~as"), ProgramB);
  for (const char* name : {"noext", "old.~as"}) {
    SCOPED_TRACE(name);
    const std::string line = Source(name) + " cannot be backed up, no changes.";
    EXPECT_NE(LogText().find(line), std::string::npos) << LogText();
    EXPECT_NE(result.Output.find(line), std::string::npos) << result.Output;
  }
}

TEST_F(BatchRunTest, AColonIsPartOfAFileName) {
  // At the start of a name, a: looks like a drive letter. The pattern is tried with its folder and
  // without, the second time relative to the folder the program runs in.
  for (const std::string& pattern : {sources_.File("a:*.pas"), std::string("a:*.pas")}) {
    SCOPED_TRACE(pattern);
    WriteSource("a:b.pas", ProgramA);
    const ProgramResult result =
        RunProgram(ProgramDirectory(), {pattern, "/B", "/S", "/R"}, sources_.Path());
    ASSERT_EQ(result.ExitCode, 0) << result.Output << LogText();
    EXPECT_EQ(sources_.Read("a:b.~as"), ProgramA);
    EXPECT_NE(sources_.Read("a:b.pas"), ProgramA);
  }
}

TEST_F(BatchRunTest, PatternThatMatchesNothing) {
  const ProgramResult result = Batch({"/B"});
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  // With no source between them, the opening and closing starred lines are all the log holds, and
  // the run still counts as a success.
  EXPECT_EQ(Normalized(LogText()),
            (std::vector<std::string>{"*** MemAvail N MaxAvail N", "*** MemAvail N MaxAvail N"}));
  EXPECT_EQ(
      Normalized(result.Output),
      (std::vector<std::string>{"Tolmar -- done", "LogFile -- " + program_.File("Tolmar.LOG")}));
}

TEST_F(BatchRunTest, LogThatCannotBeCreatedEndsTheBatchAtOnce) {
  WriteSource("a.pas", ProgramA);
  program_.MakeDirectory("Tolmar.LOG");  // a directory cannot be opened as the log
  const ProgramResult result = Batch({"/B"});
  EXPECT_NE(result.ExitCode, 0);
  const std::vector<std::string> console = Normalized(result.Output);
  ASSERT_GE(console.size(), 1u);
  // Only the start of the message is compared, so the test does not depend on the error number.
  EXPECT_EQ(console[0].rfind("Cannot open Log File, IOResult = ", 0), 0u) << console[0];
  EXPECT_EQ(sources_.Read("a.pas"), ProgramA);
  EXPECT_FALSE(sources_.Exists("a.~as"));
}

TEST_F(BatchRunTest, PatternWithoutDirectoryWorksInTheCurrentDirectory) {
  WriteSource("a.pas", ProgramA);
  // The upper-case pattern must find a.pas and the lower-case switch must work like /B, so the
  // letter case of neither counts. The log gives the name without a folder, as the pattern had
  // none.
  const ProgramResult result = RunProgram(ProgramDirectory(), {"*.PAS", "/b"}, sources_.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_EQ(sources_.Read("a.~as"), ProgramA);
  EXPECT_NE(LogText().find("SourceFileName: a.pas"), std::string::npos) << LogText();
}

}  // namespace
}  // namespace tolmar
