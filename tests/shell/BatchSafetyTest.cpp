// The batch run end to end against what a hostile or unlucky user meets: two batches of
// one installation at once, odd file names, backups that would collide, full disks and
// file-size limits, huge, endless and failing files, NUL bytes, long names, private
// sources and stop signals. Whatever happens, no source loses text.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/FolderLock.h"
#include "support/BatchFolders.h"

namespace tolmar {
namespace {

using test::BatchFolders;
using test::DirectoryNames;
using test::Normalized;
using test::ProgramResult;
using test::RunLimits;
using test::RunningProgram;
using test::RunProgram;
using test::TempDirectory;

constexpr const char* Small = "program S;\r\nbegin\r\nwriteln(1);\r\nend.\r\n";

// A program whose reformatted text is about 1,500 bytes.
std::string FortyLines() {
  // The text built here is 979 bytes long: 27 for the first two lines and the last, 9 statements
  // of 22 bytes and 29 of 26. It stays under the 1024 byte limit used below, which its reformatted
  // form exceeds.
  std::string text = "program Big;\r\nbegin\r\n";
  for (int i = 1; i <= 38; ++i) {
    const std::string n = std::to_string(i);
    text += "writeln(" + n + ", " + n + ", " + n + ", " + n + ");\r\n";
  }
  return text + "end.\r\n";
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class BatchSafetyTest : public BatchFolders {
 protected:
  // Every source is either as it was, or reformatted with its previous text in its
  // backup; nothing else is left beside them.
  void ExpectEverySourceWholeOrReplaced(const std::vector<std::string>& names,
                                        const std::string& original) const {
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      // Relies on a four-character extension: 1.pas loses its last four characters and becomes
      // 1.~as. A name shorter than four would make the subtraction wrap.
      const std::string backup = name.substr(0, name.size() - 4) + ".~as";
      // The backup decides which state is demanded. If it exists, it must hold the original and
      // the source must be new; without it, the source must not have changed at all.
      if (sources_.Exists(backup)) {
        EXPECT_EQ(sources_.Read(backup), original);
        EXPECT_NE(sources_.Read(name), original);
        // The closing words of the program must be there, so a replacement cut off before its end
        // is caught.
        EXPECT_TRUE(Contains(sources_.Read(name), "end."));
      } else {
        EXPECT_EQ(sources_.Read(name), original);
      }
    }
  }

  // No temporary file is left in the sources' folder or the program's.
  void ExpectNoLeftovers() const {
    for (const std::string& name : DirectoryNames(sources_.Path()))
      EXPECT_NE(name[0], '.') << "left in the sources: " << name;
    for (const std::string& name : DirectoryNames(program_.Path())) {
      EXPECT_NE(name, "Tolmar.TMP");
      // A leading dot marks a leftover here, except for names that begin with .runner, which may
      // stay in the program folder.
      EXPECT_TRUE(name[0] != '.' || name.rfind(".runner", 0) == 0)
          << "left in the program folder: " << name;
    }
  }
};

// --- Two batches of one installation ---------------------------------------------------

TEST_F(BatchSafetyTest, TwoBatchesOfOneInstallationNeverMixTheirFiles) {
  TempDirectory first;
  TempDirectory second;
  constexpr int Files = 30;
  for (int i = 0; i < Files; ++i) {
    const std::string n = std::to_string(i);
    // Each text carries its batch and its number, so one that lands in the wrong file is noticed.
    // The semicolon checked after the number keeps First1 from matching First10.
    first.Write("f" + n + ".pas",
                "program First" + n + ";\r\nbegin\r\nwriteln(" + n + ");\r\nend.\r\n");
    second.Write("g" + n + ".pas", "program Second" + n + ";\r\nbegin\r\nend.\r\n");
  }
  RunningProgram one(ProgramDirectory(), {first.File("*.pas"), "/B", "/S"}, first.Path());
  // Started before the first is waited for, so the two can overlap. They share one program folder,
  // and with it the log and the scratch file.
  RunningProgram two(ProgramDirectory(), {second.File("*.pas"), "/B", "/S"}, second.Path());
  EXPECT_EQ(one.Wait().ExitCode, 0);
  EXPECT_EQ(two.Wait().ExitCode, 0);
  for (int i = 0; i < Files; ++i) {
    const std::string n = std::to_string(i);
    SCOPED_TRACE(n);
    EXPECT_TRUE(Contains(first.Read("f" + n + ".pas"), "program First" + n + ";"));
    EXPECT_TRUE(Contains(first.Read("f" + n + ".pas"), "writeln(" + n + ");"));
    EXPECT_TRUE(Contains(second.Read("g" + n + ".pas"), "program Second" + n + ";"));
    EXPECT_TRUE(first.Exists("f" + n + ".~as"));
    EXPECT_TRUE(second.Exists("g" + n + ".~as"));
  }
}

TEST_F(BatchSafetyTest, ABatchWaitsWhileAnotherHoldsTheProgramFolder) {
  WriteSource("a.pas", Small);
  FolderLock other;
  // The test process holds the lock itself and so plays the part of the other batch.
  ASSERT_TRUE(other.TryAcquire(ProgramDirectory()));
  RunningProgram batch(ProgramDirectory(), {Pattern(), "/B", "/S"}, sources_.Path());
  std::string line;
  // Returns once the program has printed its message, so the source is checked below while the
  // batch is waiting. The message appears in spite of /S.
  ASSERT_TRUE(batch.ReadLine(line));
  EXPECT_EQ(line, "Another batch run is using " + ProgramDirectory() + ", waiting for it to end.");
  EXPECT_EQ(sources_.Read("a.pas"), Small);
  // Must come before Wait, or the batch would go on waiting for the folder and the test for the
  // batch.
  other.Release();
  const ProgramResult result = batch.Wait();
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_EQ(sources_.Read("a.~as"), Small);
}

TEST_F(BatchSafetyTest, WithNTheBatchRefusesWhileAnotherHoldsTheProgramFolder) {
  WriteSource("a.pas", Small);
  FolderLock other;
  ASSERT_TRUE(other.TryAcquire(ProgramDirectory()));
  const ProgramResult result = Batch({"/B", "/N"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(
      Normalized(result.Output),
      (std::vector<std::string>{
          "Another batch run is using " + ProgramDirectory() + ", no changes.", "ExitCode 1"}));
  EXPECT_EQ(sources_.Read("a.pas"), Small);
  // The log belongs to the batch that holds the folder, so a refused one must not even create it.
  EXPECT_FALSE(program_.Exists("Tolmar.LOG"));
}

TEST_F(BatchSafetyTest, AStopSignalWhileWaitingEndsWithExitCodeOne) {
  WriteSource("a.pas", Small);
  FolderLock other;
  ASSERT_TRUE(other.TryAcquire(ProgramDirectory()));
  for (int number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(number);
    RunningProgram batch(ProgramDirectory(), {Pattern(), "/B"}, sources_.Path());
    std::string line;
    // Reading the message first makes sure the signal arrives during the wait and not while the
    // program is still starting.
    ASSERT_TRUE(batch.ReadLine(line));
    batch.Signal(number);
    const ProgramResult result = batch.Wait();
    EXPECT_EQ(result.ExitCode, 1);
    // ReadLine has already taken the waiting message, so only the closing line is left in the
    // output.
    EXPECT_EQ(result.Output, "ExitCode 1");
  }
  EXPECT_EQ(sources_.Read("a.pas"), Small);
  ExpectNoLeftovers();
}

// --- Names -----------------------------------------------------------------------------

TEST_F(BatchSafetyTest, ABackslashInAListedNameIsAnOrdinaryCharacter) {
  const std::string other = "program Other;\r\nbegin\r\nend.\r\n";
  // One file has a backslash in its name, the other is slash.pas in the folder back. If the
  // backslash were turned into a separator, the first name would lead to the second file, which
  // must therefore stay as it is.
  WriteSource("back\\slash.pas", Small);
  WriteSource("back/slash.pas", other);
  const ProgramResult result = Batch({"/B", "/S", "/R"});
  ASSERT_EQ(result.ExitCode, 0) << result.Output << LogText();
  EXPECT_EQ(sources_.Read("back\\slash.~as"), Small);
  EXPECT_NE(sources_.Read("back\\slash.pas"), Small);
  EXPECT_EQ(sources_.Read("back/slash.pas"), other);
  EXPECT_FALSE(sources_.Exists("back/slash.~as"));
}

// In a typed pattern, unlike in a listed name, the backslash separates folders: sub\*.pas finds
// sub/a.pas.
TEST_F(BatchSafetyTest, ATypedDirectoryWithBackslashesFindsTheFolder) {
  sources_.MakeDirectory("sub");
  WriteSource("sub/a.pas", Small);
  const ProgramResult result =
      RunProgram(ProgramDirectory(), {"sub\\*.pas", "/B", "/S"}, sources_.Path());
  ASSERT_EQ(result.ExitCode, 0) << result.Output << LogText();
  EXPECT_EQ(sources_.Read("sub/a.~as"), Small);
}

TEST_F(BatchSafetyTest, BackupNamesThatCollideNeverGiveUpAnOriginal) {
  struct CollisionCase {
    const char* name;
    const char* first;   // the source that comes first and gets the backup
    const char* second;  // the one whose backup name is taken
    const char* pattern;
    std::vector<std::string> switches;
  };
  // In the first case x.bas and x.pas both lead to x.~as. In the second A.~AS and a.~as differ
  // only in letter case, and even /R must not let the later source replace a backup made in the
  // same run.
  const std::vector<CollisionCase> cases = {
      {"other extension", "x.bas", "x.pas", "x.*", {"/B"}},
      {"letter case, replacing backups", "A.PAS", "a.pas", "*.pas", {"/B", "/R"}},
      {"an editor's backup", "x.pas", "x.pas~", "*", {"/B"}},
  };
  for (const CollisionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so that a backup from one cannot take a name in the next.
    TempDirectory folder;
    const std::string firstText = "program First;\r\nbegin\r\nend.\r\n";
    const std::string secondText = "program Second;\r\nbegin\r\nend.\r\n";
    folder.Write(c.first, firstText);
    folder.Write(c.second, secondText);
    std::vector<std::string> arguments{folder.File(c.pattern)};
    arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
    const ProgramResult result = RunProgram(ProgramDirectory(), arguments, folder.Path());
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
    const std::string firstName = c.first;
    // The backup keeps the letter case of its source: A.PAS gives A.~AS, while x.bas gives x.~as.
    const std::string backup =
        firstName.substr(0, firstName.rfind('.')) + (firstName.back() == 'S' ? ".~AS" : ".~as");
    EXPECT_EQ(folder.Read(backup), firstText);
    EXPECT_EQ(folder.Read(c.second), secondText);
    const std::string refusal = folder.File(c.second) + " cannot be backed up, no changes.";
    EXPECT_TRUE(Contains(result.Output, refusal)) << result.Output;
    EXPECT_TRUE(Contains(program_.Read("Tolmar.LOG"), refusal));
  }
}

TEST_F(BatchSafetyTest, LongNamesWorkAndTheirLinesAreWhole) {
  // With their extensions the names are 250 and 251 characters long, close to the 255 bytes that
  // common Linux file systems allow, which leaves little room for a longer temporary name.
  const std::string base(246, 'n');
  WriteSource(base + ".pas", Small);
  WriteSource(base + "2.pas", "program Broken;\r\nbegin\r\nend;\r\nend;\r\n");
  const ProgramResult result = Batch({"/B"});
  EXPECT_EQ(result.ExitCode, 1) << result.Output;  // the second one does not parse
  EXPECT_EQ(sources_.Read(base + ".~as"), Small);
  EXPECT_TRUE(
      Contains(result.Output, Source(base + ".pas") + " saved as " + Source(base + ".~as")));
  const std::vector<std::string> log = Normalized(LogText());
  ASSERT_GE(log.size(), 2u);
  const std::string& report = log[log.size() - 2];
  EXPECT_EQ(report.rfind(Source(base + "2.pas") + ":Abort at line ", 0), 0u) << report;
  // The report ends with the word at which parsing stopped, so its end was not cut off to make
  // room for the long name.
  EXPECT_EQ(report.substr(report.size() - 3), "end") << report;
  ExpectNoLeftovers();
}

// --- Full disks, file-size limits, signals ------------------------------------------------

TEST_F(BatchSafetyTest, AScratchFileThatFailsAtItsCloseEndsTheBatchWithAnError) {
  WriteSource("1.pas", FortyLines());
  WriteSource("2.pas", Small);
  RunLimits limits;
  // The original of 979 bytes could still be copied under this limit; the reformatted text of
  // about 1,500 cannot be written in full.
  limits.FileSizeLimit = 1024;  // the reformatted first file does not fit
  const ProgramResult result = Batch({"/B"}, limits);
  EXPECT_EQ(result.ExitCode, 1) << result.Output;
  EXPECT_TRUE(Contains(result.Output, "Error in processing, see LogFile.")) << result.Output;
  EXPECT_EQ(sources_.Read("1.pas"), FortyLines());
  EXPECT_EQ(sources_.Read("2.pas"), Small);  // later files are not touched
  EXPECT_FALSE(sources_.Exists("2.~as"));
  EXPECT_TRUE(Contains(LogText(), Source("1.pas") + ":Abort at line ")) << LogText();
  ExpectNoLeftovers();
}

TEST_F(BatchSafetyTest, ALogThatCannotBeWrittenIsSaidOnTheConsole) {
  WriteSource("1.pas", Small);
  WriteSource("2.pas", Small);
  // Opening /dev/full succeeds but writing to it fails for lack of space, so the log breaks on
  // writing and not on opening.
  ASSERT_EQ(symlink("/dev/full", program_.File("Tolmar.LOG").c_str()), 0);
  const ProgramResult result = Batch({"/B", "/S"});
  EXPECT_EQ(result.ExitCode, 1) << result.Output;
  EXPECT_TRUE(Contains(result.Output, "Cannot write Log File, IOResult = 101")) << result.Output;
  // The test does not fix how far the batch gets before it notices the log; both states of a
  // source are accepted, but no mixture.
  ExpectEverySourceWholeOrReplaced({"1.pas", "2.pas"}, Small);
}

// --- Hostile files ---------------------------------------------------------------------

TEST_F(BatchSafetyTest, HugeAndEndlessFilesAreRefusedInBoundedTime) {
  const std::string huge = sources_.Write("1huge.pas", "program H;");
  // 2 GiB is 32 times the limit of 67108864 bytes, and the file's size shows it without a read.
  ASSERT_EQ(truncate(huge.c_str(), std::int64_t{2} << 30), 0);  // sparse: no disk used
  // Files under /proc report a size of 0 although reading them yields data, so here the limit has
  // to hold during the read as well.
  ASSERT_EQ(symlink("/proc/self/pagemap", Source("2pagemap.pas").c_str()), 0);
  WriteSource("3.pas", Small);
  const ProgramResult result = Batch({"/B", "/S"});
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  for (const char* name : {"1huge.pas", "2pagemap.pas"}) {
    SCOPED_TRACE(name);
    const std::string refusal = Source(name) + " is larger than 67108864 bytes, no changes.";
    EXPECT_TRUE(Contains(result.Output, refusal)) << result.Output;
    EXPECT_TRUE(Contains(LogText(), refusal));
  }
  EXPECT_FALSE(sources_.Exists("1huge.~as"));
  EXPECT_EQ(sources_.Read("3.~as"), Small);
  ExpectNoLeftovers();
}

TEST_F(BatchSafetyTest, ANulInsideTheTextIsNeverTurnedIntoABlank) {
  // The length is passed because a string made from a plain character pointer would end at the
  // NUL.
  const std::string withNul("program N;\r\nbegin\r\nwriteln('a\0b');\r\nend.\r\n", 40);
  WriteSource("n.pas", withNul);
  const ProgramResult result = Batch({"/B", "/S"});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(sources_.Read("n.pas"), withNul);
  EXPECT_FALSE(sources_.Exists("n.~as"));
  EXPECT_TRUE(Contains(
      result.Output, Source("n.pas") + " cannot be reformatted without losing text, no changes."));
}

TEST_F(BatchSafetyTest, AReadErrorIsReportedAsOneAndEndsTheBatch) {
  std::FILE* probe = std::fopen("/proc/self/mem", "rb");
  char byte;
  // Address 0 is normally not mapped, so the first read of this file fails and fread returns 0.
  // Trying it here shows whether the system behaves so; otherwise the test has nothing to check
  // and is skipped.
  const bool fails = probe != nullptr && std::fread(&byte, 1, 1, probe) == 0;
  if (probe != nullptr) std::fclose(probe);
  if (!fails) GTEST_SKIP() << "this system reads /proc/self/mem without an error";
  // The link sorts before 2.pas, so an untouched 2.pas shows that the batch stopped at the error.
  ASSERT_EQ(symlink("/proc/self/mem", Source("1mem.pas").c_str()), 0);
  WriteSource("2.pas", Small);
  const ProgramResult result = Batch({"/B", "/S"});
  EXPECT_EQ(result.ExitCode, 1) << result.Output;
  EXPECT_TRUE(Contains(LogText(), "Read " + Source("1mem.pas") + " -- IOResult = 100"))
      << LogText();
  EXPECT_EQ(sources_.Read("2.pas"), Small);
  EXPECT_FALSE(sources_.Exists("2.~as"));
}

// The report of a file that cannot be read names that file, not the file reformatted before
// it, with neither that file's last line nor its conditional compilation.
TEST_F(BatchSafetyTest, AFileThatCannotBeReadIsReportedUnderItsOwnName) {
  std::FILE* probe = std::fopen("/proc/self/mem", "rb");
  char byte;
  const bool fails = probe != nullptr && std::fread(&byte, 1, 1, probe) == 0;
  if (probe != nullptr) std::fclose(probe);
  if (!fails) GTEST_SKIP() << "this system reads /proc/self/mem without an error";
  ASSERT_EQ(symlink("/proc/self/mem", Source("2mem.pas").c_str()), 0);
  const std::string conditional =
      "program C;\r\nbegin\r\n{$IFDEF X}\r\nwriteln(1);\r\n{$ENDIF}\r\nend.\r\n";
  // /B is already among the switches, so repeating it adds nothing: the loop runs the same batch
  // once with /1 and once without.
  for (const char* workers : {"/1", "/B"}) {
    SCOPED_TRACE(workers);
    // The pass before has reformatted this source, so it is written again, and /R lets the new
    // backup replace the old one.
    WriteSource("1cc.pas", conditional);
    const ProgramResult result = Batch({"/B", "/S", "/R", workers});
    EXPECT_EQ(result.ExitCode, 1) << result.Output;
    EXPECT_EQ(sources_.Read("1cc.~as"), conditional);
    const std::string log = LogText();
    // The line number is 0 because reading failed before the run had a line of this file; a number
    // left from 1cc.pas would show here.
    EXPECT_TRUE(Contains(log, Source("2mem.pas") + ":Abort at line 0. File_Err -- Read " +
                                  Source("2mem.pas") + " -- IOResult = 100\r\n"))
        << log;
    EXPECT_FALSE(Contains(log, "1cc.pas:Abort")) << log;
    EXPECT_FALSE(Contains(log, "conditional compilation")) << log;
  }
}

TEST_F(BatchSafetyTest, APrivateSourceLeavesNoReadableCopyBehind) {
  const std::string name = sources_.Write("secret.pas", Small);
  ASSERT_EQ(chmod(name.c_str(), 0600), 0);
  // An old scratch file lies ready, so the batch has to deal with it and not just with one it made
  // itself.
  program_.Write("Tolmar.TMP", "an old scratch file\r\n");
  const ProgramResult result = Batch({"/B", "/S"});
  ASSERT_EQ(result.ExitCode, 0) << result.Output;
  struct stat info;
  ASSERT_EQ(stat(Source("secret.~as").c_str(), &info), 0);
  // The mask leaves only the permission bits. The backup must be as private as its source, and so
  // must the reformatted file checked next.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(name.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ExpectNoLeftovers();  // the scratch file is gone with the batch
}

}  // namespace
}  // namespace tolmar
