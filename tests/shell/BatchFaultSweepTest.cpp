// The batch under injected file failures: over a batch of several files, every open, read,
// write, close, rename and fsync fails in turn. Each time every source is either as it was
// or fully reformatted with its previous text in its backup, nothing temporary is left, the
// failure is reported (in the log, or on the console when the log itself failed) and the
// batch ends with exit code 1. The one exception is the preference file, which this set-up
// does not have: a run that cannot open it takes the default style, as it does when the
// file is missing, and the batch succeeds.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "core/Console.h"
#include "core/ProgramFiles.h"
#include "formatter/Dictionary.h"
#include "platform/FileFaults.h"
#include "shell/BatchRun.h"
#include "shell/StartUp.h"
#include "support/BatchFolders.h"
#include "support/FileFaultKinds.h"
#include "support/ProgramState.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::FileFaultKind;
using test::FileFaultKinds;

using test::DirectoryNames;
using test::TempDirectory;

const std::map<std::string, std::string>& Sources() {
  static const std::map<std::string, std::string> sources = {
      {"a.pas", "program A;\r\nvar i:integer;\r\nbegin\r\ni:=1;\r\nif i>0 then i:=2;\r\nend.\r\n"},
      {"b.pas", "program B;\r\nbegin\r\nwriteln('b');\r\nend.\r\n"},
      {"c.pas",
       "unit C;\r\ninterface\r\nprocedure P;\r\nimplementation\r\n"
       "procedure P;\r\nbegin\r\nend;\r\nend.\r\n"},
  };
  return sources;
}

// The log with its memory figures, which differ from run to run, left out.
std::string MaskedMemoryFigures(const std::string& log) {
  return std::regex_replace(log, std::regex("MemAvail [0-9]+ MaxAvail [0-9]+"), "MemAvail");
}

class BatchFaultSweepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunModuleInitializations(program_.File("tolmar"));
    InitDictionary();
    SetInteractiveMode(false);
    RedirectConsole(&console_);
  }
  void TearDown() override {
    ResetFileFaults();
    RedirectConsole(nullptr);
    SetInteractiveMode(true);
    test::ResetProgramState();
  }

  // The sources as they were, and nothing else; no log or scratch file of a run before.
  void FreshFolders() {
    for (const std::string& name : DirectoryNames(sources_.Path()))
      std::remove(sources_.File(name).c_str());
    for (const auto& [name, text] : Sources()) sources_.Write(name, text);
    std::remove(program_.File("Tolmar.LOG").c_str());
    std::remove(program_.File("Tolmar.TMP").c_str());
    console_.clear();
    test::ResetProgramState();
    AbortRun(AbortCode::No, "");
  }

  // The n-th operation is counted in each process: with workers, the loads and runs of the
  // sources happen in theirs (each its own count), and the batch writes every file here.
  int Batch(bool oneWorker = true) {
    BatchOptions options;
    options.ReplaceBackups = true;
    options.OneWorker = oneWorker;
    return RunBatchReformat(sources_.File("*.pas"), options);
  }

  // The reformatted text of every source, from a run without failures.
  std::map<std::string, std::string> CleanRun(std::vector<int>& counts) {
    FreshFolders();
    ResetFileFaults();
    EXPECT_EQ(Batch(), 0) << console_;
    counts.clear();
    for (const FileFaultKind& kind : FileFaultKinds())
      counts.push_back(FileOperationCount(kind.operation));
    std::map<std::string, std::string> reformatted;
    for (const auto& [name, text] : Sources()) reformatted[name] = sources_.Read(name);
    return reformatted;
  }

  void ExpectSourcesWholeOrReformatted(const std::map<std::string, std::string>& reformatted) {
    for (const auto& [name, text] : Sources()) {
      SCOPED_TRACE(name);
      const std::string backup = name.substr(0, name.size() - 4) + ".~as";
      const std::string now = sources_.Read(name);
      if (now == text) continue;
      EXPECT_EQ(now, reformatted.at(name));
      EXPECT_EQ(sources_.Read(backup), text);
    }
    for (const std::string& name : DirectoryNames(sources_.Path()))
      EXPECT_NE(name[0], '.') << "left behind: " << name;
    EXPECT_FALSE(program_.Exists("Tolmar.TMP"));
  }

  void ExpectFailureReported() {
    const std::string log = program_.Read("Tolmar.LOG");
    const bool inLog = log.find("IOResult = ") != std::string::npos ||
                       log.find("Cannot open source file.") != std::string::npos;
    const bool onConsole =
        console_.find("Cannot write Log File, IOResult = ") != std::string::npos ||
        console_.find("Cannot open Log File, IOResult = ") != std::string::npos;
    EXPECT_TRUE(inLog || onConsole) << "log:\n" << log << "console:\n" << console_;
  }

  TempDirectory program_;
  TempDirectory sources_;
  std::string console_;
};

TEST_F(BatchFaultSweepTest, EveryFailingStepLeavesEverySourceWholeAndIsReported) {
  std::vector<int> counts;
  const std::map<std::string, std::string> reformatted = CleanRun(counts);
  for (std::size_t k = 0; k < FileFaultKinds().size(); ++k) {
    const FileFaultKind& kind = FileFaultKinds()[k];
    EXPECT_GT(counts[k], 0) << "the batch does no " << kind.name;
    for (int n = 1; n <= counts[k]; ++n) {
      FreshFolders();
      InjectFileFault(kind.operation, n, kind.error);
      const int exitCode = Batch();
      const std::string hit = InjectedFaultName();
      ResetFileFaults();
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(n) + " of " +
                   std::to_string(counts[k]) + " (" + hit + ")");
      ASSERT_FALSE(hit.empty()) << "the failure was never injected";
      ExpectSourcesWholeOrReformatted(reformatted);
      if (hit == PreferenceFileName()) {
        EXPECT_EQ(exitCode, 0) << console_;
        for (const auto& [name, text] : Sources())
          EXPECT_EQ(sources_.Read(name), reformatted.at(name));
        continue;
      }
      EXPECT_EQ(exitCode, 1) << console_;
      ExpectFailureReported();
    }
  }
}

// With workers a failure in a worker only makes the batch take that source itself, so not
// every failure ends the batch; but none leaves a source half written or a file behind.
TEST_F(BatchFaultSweepTest, WithWorkersNoFailingStepLeavesASourceHalfWritten) {
  std::vector<int> counts;
  const std::map<std::string, std::string> reformatted = CleanRun(counts);
  for (std::size_t k = 0; k < FileFaultKinds().size(); ++k) {
    for (int n = 1; n <= counts[k]; ++n) {
      FreshFolders();
      InjectFileFault(FileFaultKinds()[k].operation, n, FileFaultKinds()[k].error);
      const int exitCode = Batch(false);
      ResetFileFaults();
      SCOPED_TRACE(std::string(FileFaultKinds()[k].name) + " " + std::to_string(n));
      ExpectSourcesWholeOrReformatted(reformatted);
      if (exitCode != 0) ExpectFailureReported();
    }
  }
}

// With workers, the files they write ahead are made durable by one sync of the file system
// before the batch renames the first of them. When that sync fails, no file written ahead
// is renamed into place: the batch writes every source itself (each file with its own
// fsync), and the outcome is the same as without the failure.
TEST_F(BatchFaultSweepTest, WithWorkersAFailingSyncLetsNoFileWrittenAheadIntoPlace) {
  FreshFolders();
  ResetFileFaults();
  ASSERT_EQ(Batch(false), 0) << console_;
  if (FileOperationCount(FileOperation::SyncFs) == 0) GTEST_SKIP() << "no sync of file systems";
  const int fsyncsWhenWrittenAhead = FileOperationCount(FileOperation::Fsync);
  std::map<std::string, std::string> clean;
  for (const std::string& name : DirectoryNames(sources_.Path())) clean[name] = sources_.Read(name);
  const std::string cleanLog = program_.Read("Tolmar.LOG");

  FreshFolders();
  InjectFileFault(FileOperation::SyncFs, 1, EIO);
  EXPECT_EQ(Batch(false), 0) << console_;
  EXPECT_EQ(InjectedFaultName(), sources_.Path());
  EXPECT_EQ(FileOperationCount(FileOperation::SyncFs), 1);  // never trusted again
  // A backup and a replacement of each source written by the batch itself.
  EXPECT_EQ(FileOperationCount(FileOperation::Fsync),
            fsyncsWhenWrittenAhead + 2 * static_cast<int>(Sources().size()));
  ResetFileFaults();
  std::map<std::string, std::string> after;
  for (const std::string& name : DirectoryNames(sources_.Path())) after[name] = sources_.Read(name);
  EXPECT_EQ(after, clean);
  EXPECT_EQ(MaskedMemoryFigures(program_.Read("Tolmar.LOG")), MaskedMemoryFigures(cleanLog));
}

}  // namespace
}  // namespace tolmar
