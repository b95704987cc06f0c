// Which sources a batch may reformat ahead in workers, and how a worker's result travels.
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/ProgramFiles.h"
#include "platform/DirectorySearch.h"
#include "shell/BatchWorkPlan.h"
#include "shell/PrefetchedSource.h"
#include "style/StyleSettings.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::TempDirectory;

class BatchWorkPlanTest : public ::testing::Test {
 protected:
  void SetUp() override { InitProgramFiles(program_.File("tolmar")); }
  std::vector<std::string> Sources(const std::vector<std::string>& names) const {
    for (const std::string& name : names) sources_.Write(name, "program P; begin end.\n");
    return names;
  }
  TempDirectory program_;
  TempDirectory sources_;
};

TEST_F(BatchWorkPlanTest, ASourceThatIsAnEarlierBackupWaitsForTheSourcesBeforeIt) {
  // "a.pas" is backed up as "a.~as"; "A.~AS" is that file as an open finds it.
  const std::vector<std::string> names = Sources({"a.pas", "A.~AS", "b.pas", "c.pas"});
  const BatchWorkPlan plan = PlanBatchWork(sources_.Path(), names, false);
  EXPECT_GE(plan.Workers, 2);
  EXPECT_EQ(plan.WaitPoints, (std::vector<std::size_t>{1}));
}

// A worker writes a source's files ahead only where no earlier source or backup is, or
// names, its backup: its backup's existence and text are then the same at its turn.
TEST_F(BatchWorkPlanTest, FilesAreWrittenAheadOnlyWhereNoEarlierSourceTouchesTheBackup) {
  struct Case {
    const char* name;
    std::vector<std::string> names;
    std::vector<bool> prepared;
  };
  const std::vector<Case> cases = {
      {"separate sources", {"a.pas", "b.pas", "c.pas"}, {true, true, true}},
      // "A.~AS" is a.pas's backup: a wait point, which the batch does itself.
      {"an earlier backup among the sources", {"a.pas", "A.~AS", "b.pas"}, {true, false, true}},
      // "x.pas" would back up into the file that "X.PAS" backs up into.
      {"backups that differ only in case", {"X.PAS", "x.pas", "y.pas"}, {true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory folder;
    for (const std::string& name : c.names) folder.Write(name, "program P; begin end.\n");
    const BatchWorkPlan plan = PlanBatchWork(folder.Path(), c.names, false);
    EXPECT_EQ(plan.FilesPrepared, c.prepared);
  }
}

// Also where the backup's name is there only in another letter case, as an open finds it.
TEST_F(BatchWorkPlanTest, ABackupThatIsAnEarlierSourceThroughALinkIsNotWrittenAhead) {
  for (const std::string backup : {"b.~as", "B.~AS"}) {
    SCOPED_TRACE(backup);
    TempDirectory folder;
    for (const std::string name : {"a.pas", "b.pas"}) folder.Write(name, "program P; begin end.\n");
    // b.pas's backup is a second name of a.pas.
    ASSERT_EQ(symlink(folder.File("a.pas").c_str(), folder.File(backup).c_str()), 0);
    const BatchWorkPlan plan = PlanBatchWork(folder.Path(), {"a.pas", "b.pas"}, false);
    EXPECT_EQ(plan.FilesPrepared, (std::vector<bool>{true, false}));
  }
}

TEST_F(BatchWorkPlanTest, ASecondNameOfAnEarlierSourceWaitsToo) {
  Sources({"a.pas", "b.pas"});
  ASSERT_EQ(symlink(sources_.File("a.pas").c_str(), sources_.File("c.pas").c_str()), 0);
  const BatchWorkPlan plan = PlanBatchWork(sources_.Path(), {"a.pas", "b.pas", "c.pas"}, false);
  EXPECT_EQ(plan.WaitPoints, (std::vector<std::size_t>{2}));
}

// The batch hands the plan the files its search found instead of having them asked again.
TEST_F(BatchWorkPlanTest, TheSearchsRecordsGiveThePlanThatAskingAgainGives) {
  Sources({"a.pas", "b.pas", "d.pas"});
  // c.pas is a second name of a.pas; d.pas's backup is one too.
  ASSERT_EQ(symlink(sources_.File("a.pas").c_str(), sources_.File("c.pas").c_str()), 0);
  ASSERT_EQ(symlink(sources_.File("a.pas").c_str(), sources_.File("d.~as").c_str()), 0);
  DirectorySearch search;
  std::vector<std::string> names;
  std::vector<SearchRecord> matches;
  for (bool found = search.First(sources_.Path() + "*.pas"); found; found = search.Next()) {
    names.push_back(search.Current().Name);
    matches.push_back(search.Current());
  }
  ASSERT_EQ(names, (std::vector<std::string>{"a.pas", "b.pas", "c.pas", "d.pas"}));
  const BatchWorkPlan searched = PlanBatchWork(search.Directory(), names, false, &matches);
  const BatchWorkPlan asked = PlanBatchWork(search.Directory(), names, false);
  EXPECT_EQ(searched.WaitPoints, (std::vector<std::size_t>{2}));
  EXPECT_EQ(searched.WaitPoints, asked.WaitPoints);
  EXPECT_EQ(searched.FilesPrepared, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(searched.FilesPrepared, asked.FilesPrepared);
}

TEST_F(BatchWorkPlanTest, OneWorkerWhereRunsCouldSeeEachOther) {
  struct Case {
    const char* name;
    bool oneWorker;
    std::vector<std::string> names;
    bool preferenceFileAmongSources;
  };
  const std::vector<Case> cases = {
      {"the /1 switch", true, {"a.pas", "b.pas"}, false},
      {"a single source", false, {"a.pas"}, false},
      {"the preference file among the sources", false, {"a.pas", "Tolmar.INI"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> names = c.names;
    std::string directory = sources_.Path();
    if (c.preferenceFileAmongSources) {
      program_.Write("a.pas", "program P; begin end.\n");
      program_.Write("Tolmar.INI", "");
      directory = program_.Path();
    } else {
      Sources(names);
    }
    EXPECT_EQ(PlanBatchWork(directory, names, c.oneWorker).Workers, 1);
  }
}

TEST(PrefetchedSourceTest, ARoundTripKeepsEverythingAndACutEncodingIsRefused) {
  PrefetchedSource source;
  source.Transcript = {{OutputChannel::Console, "a.pas 3 lines\n..."},
                       {OutputChannel::Log, "a line for the log"},
                       {OutputChannel::Console, "\n"}};
  source.Text = std::string("program P;\r\n\0binary\r\n", 22);
  source.ReportLineIndex = 41;
  source.ConditionalCompilationSeen = true;
  source.FilesPrepared = true;
  source.Output = PreparedReplacement{"/src/a.pas", "/src/.tolmar-abcdef"};
  source.Output.device = 2049;
  source.Output.inode = 0x1234567890ULL;
  source.Output.completedAt = 987654321012345;
  source.Backup = PreparedReplacement{"/src/a.~as", "/src/.tolmar-ghijkl"};
  source.Backup.durable = true;
  const std::string bytes = EncodePrefetched(source);
  const std::optional<PrefetchedSource> back = DecodePrefetched(bytes);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->Transcript.size(), 3u);
  EXPECT_EQ(back->Transcript[1].Channel, OutputChannel::Log);
  EXPECT_EQ(back->Transcript[0].Text, source.Transcript[0].Text);
  EXPECT_EQ(back->Text, source.Text);
  EXPECT_EQ(back->ReportLineIndex, 41);
  EXPECT_TRUE(back->ConditionalCompilationSeen);
  EXPECT_TRUE(back->FilesPrepared);
  EXPECT_FALSE(back->BackupKept);
  EXPECT_EQ(back->Output.temporary, "/src/.tolmar-abcdef");
  EXPECT_EQ(back->Backup.target, "/src/a.~as");
  EXPECT_EQ(back->Output.signalSlot, -1);  // a registration stays in its own process
  EXPECT_FALSE(back->Output.durable);
  EXPECT_EQ(back->Output.device, 2049u);
  EXPECT_EQ(back->Output.inode, 0x1234567890ULL);
  EXPECT_EQ(back->Output.completedAt, 987654321012345);
  EXPECT_TRUE(back->Backup.durable);
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    EXPECT_FALSE(DecodePrefetched(std::string_view(bytes).substr(0, cut)).has_value()) << cut;
  }
  EXPECT_FALSE(DecodePrefetched(bytes + "x").has_value());
}

}  // namespace
}  // namespace tolmar
