// The files a batch worker wrote ahead: in a folder of its own, removed with it at its end
// where the batch did not take them, and, as the batch removes them when the worker that
// wrote them died before the batch took its result, each one still the file the worker
// wrote, and nothing else under its name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "platform/DurabilityBarrier.h"
#include "platform/FileNames.h"
#include "platform/FileOperations.h"
#include "platform/FileResult.h"
#include "platform/TemporaryNames.h"
#include "shell/FilesAhead.h"
#include "shell/PrefetchedSource.h"
#include "support/BatchFolders.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::TempDirectory;

class FilesAheadTest : public ::testing::Test {
 protected:
  void SetUp() override { AbortRun(AbortCode::No, "Startup"); }
  void TearDown() override {
    AbortRun(AbortCode::No, "Startup");
    IOResult();
  }

  // A worker's result for a.pas with its backup and replacement written ahead.
  PrefetchedSource WrittenAhead() {
    const std::string source = dir_.Write("a.pas", "program A;\r\nend.\r\n");
    std::optional<PreparedReplacement> backup = PrepareCopy(source, dir_.File("a.~as"));
    std::optional<PreparedReplacement> output = PrepareText(source, "PROGRAM A;\r\nEND.\r\n");
    EXPECT_TRUE(backup && output);
    PrefetchedSource ahead;
    ahead.Text = "PROGRAM A;\r\nEND.\r\n";
    ahead.FilesPrepared = true;
    ahead.Backup = backup.value_or(PreparedReplacement{});
    ahead.Output = output.value_or(PreparedReplacement{});
    return ahead;
  }

  TempDirectory dir_;
};

TEST_F(FilesAheadTest, ALostResultsFilesAreRemovedAsTheFilesTheyWere) {
  const PrefetchedSource ahead = WrittenAhead();
  ASSERT_TRUE(std::filesystem::exists(ahead.Backup.temporary));
  ASSERT_TRUE(std::filesystem::exists(ahead.Output.temporary));
  // Since written, another file has come to bear the backup's temporary name (the first
  // one lives on under a second name, so the new one cannot be given its inode).
  ASSERT_EQ(link(ahead.Backup.temporary.c_str(), dir_.File("moved").c_str()), 0);
  unlink(ahead.Backup.temporary.c_str());
  dir_.Write(ahead.Backup.temporary.substr(dir_.Path().size()), "someone else's");

  RemoveFilesOfLostResult(EncodePrefetched(ahead));
  EXPECT_FALSE(std::filesystem::exists(ahead.Output.temporary));
  EXPECT_EQ(dir_.Read(ahead.Backup.temporary.substr(dir_.Path().size())), "someone else's");
  EXPECT_EQ(dir_.Read("a.pas"), "program A;\r\nend.\r\n");  // the source as it was
  EXPECT_FALSE(dir_.Exists("a.~as"));
}

TEST_F(FilesAheadTest, AResultWithoutFilesOrNotWholeRemovesNothing) {
  PrefetchedSource ahead = WrittenAhead();
  const std::string bytes = EncodePrefetched(ahead);
  RemoveFilesOfLostResult(bytes.substr(0, bytes.size() - 1));  // cut: refused
  PrefetchedSource withoutFiles = ahead;
  withoutFiles.FilesPrepared = false;
  RemoveFilesOfLostResult(EncodePrefetched(withoutFiles));
  EXPECT_TRUE(std::filesystem::exists(ahead.Backup.temporary));
  EXPECT_TRUE(std::filesystem::exists(ahead.Output.temporary));
  DiscardFilesAhead(ahead);
  EXPECT_FALSE(std::filesystem::exists(ahead.Output.temporary));
}

// A worker writes its files ahead in a folder of its own inside the sources' folder; the
// batch renames them into place from there, and the worker's end removes what the batch
// did not take, and the folder.
TEST_F(FilesAheadTest, AWorkersFilesAreWrittenInItsOwnFolderWhichGoesAtItsEnd) {
  const std::string own = dir_.File(OwnTemporaryFolderName(static_cast<int>(getpid())) + "/");
  const DurabilityBarrier barrier;
  PrefetchedSource taken;
  PrefetchedSource left;
  for (PrefetchedSource* ahead : {&taken, &left}) {
    const std::string name = ahead == &taken ? "a" : "b";
    dir_.Write(name + ".pas", "program X;\r\nend.\r\n");
    ahead->Text = "PROGRAM X;\r\nEND.\r\n";
    ASSERT_TRUE(
        WriteFilesAhead(dir_.File(name + ".pas"), dir_.File(name + ".~as"), true, barrier, *ahead));
    EXPECT_EQ(DirectoryPart(ahead->Backup.temporary), own);
    EXPECT_EQ(DirectoryPart(ahead->Output.temporary), own);
    HandOverFilesAhead(*ahead);
  }
  InstallPrepared(taken.Backup, dir_.File("a.~as"));
  InstallPrepared(taken.Output, dir_.File("a.pas"));
  ASSERT_EQ(IsAborted(), AbortCode::No);

  RemoveFilesLeftAhead();
  EXPECT_EQ(test::DirectoryNames(dir_.Path()),
            (std::vector<std::string>{"a.pas", "a.~as", "b.pas"}));
  EXPECT_EQ(dir_.Read("a.pas"), "PROGRAM X;\r\nEND.\r\n");
  EXPECT_EQ(dir_.Read("a.~as"), "program X;\r\nend.\r\n");
  EXPECT_EQ(dir_.Read("b.pas"), "program X;\r\nend.\r\n");
}

}  // namespace
}  // namespace tolmar
