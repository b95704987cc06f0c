// Which sources a batch may reformat ahead in workers, and how a worker's result travels.
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/ProgramFiles.h"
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

TEST_F(BatchWorkPlanTest, ASecondNameOfAnEarlierSourceWaitsToo) {
  Sources({"a.pas", "b.pas"});
  ASSERT_EQ(symlink(sources_.File("a.pas").c_str(), sources_.File("c.pas").c_str()), 0);
  const BatchWorkPlan plan = PlanBatchWork(sources_.Path(), {"a.pas", "b.pas", "c.pas"}, false);
  EXPECT_EQ(plan.WaitPoints, (std::vector<std::size_t>{2}));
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
  const std::string bytes = EncodePrefetched(source);
  const std::optional<PrefetchedSource> back = DecodePrefetched(bytes);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->Transcript.size(), 3u);
  EXPECT_EQ(back->Transcript[1].Channel, OutputChannel::Log);
  EXPECT_EQ(back->Transcript[0].Text, source.Transcript[0].Text);
  EXPECT_EQ(back->Text, source.Text);
  EXPECT_EQ(back->ReportLineIndex, 41);
  EXPECT_TRUE(back->ConditionalCompilationSeen);
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    EXPECT_FALSE(DecodePrefetched(std::string_view(bytes).substr(0, cut)).has_value()) << cut;
  }
  EXPECT_FALSE(DecodePrefetched(bytes + "x").has_value());
}

}  // namespace
}  // namespace tolmar
