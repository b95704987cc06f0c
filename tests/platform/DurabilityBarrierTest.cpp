// Files written for a later rename and made durable together: one sync of the file system
// covers every file written before it, a file not yet covered is never renamed into place,
// and after a failed sync no file of that file system counts as durable again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "core/Console.h"
#include "platform/DurabilityBarrier.h"
#include "platform/FileFaults.h"
#include "platform/FileOperations.h"
#include "platform/FileResult.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::TempDirectory;

class DurabilityBarrierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IOResult();
    SetInteractiveMode(false);
    RedirectConsole(&console_);
    AbortRun(AbortCode::No, "Startup");
    ResetFileFaults();
    barrier_.Cover(dir_.Path());
    if (!barrier_.Covers(DeviceOf(dir_.Path()))) GTEST_SKIP() << "no sync that reports failures";
  }
  void TearDown() override {
    ResetFileFaults();
    AbortRun(AbortCode::No, "Startup");
    RedirectConsole(nullptr);
    SetInteractiveMode(true);
    IOResult();
  }

  static dev_t DeviceOf(const std::string& name) {
    struct stat info;
    return stat(name.c_str(), &info) == 0 ? info.st_dev : 0;
  }

  // A source with its old text and a replacement prepared for it, left to the barrier.
  PreparedReplacement Prepared(const std::string& name, const std::string& text) {
    const std::string target = dir_.Write(name, "old\r\n");
    std::optional<PreparedReplacement> prepared = PrepareText(target, text, &barrier_);
    EXPECT_TRUE(prepared.has_value());
    return prepared.value_or(PreparedReplacement{});
  }

  TempDirectory dir_;
  DurabilityBarrier barrier_;
  std::string console_;
};

TEST_F(DurabilityBarrierTest, OneSyncCoversEveryFileWrittenBeforeIt) {
  std::vector<PreparedReplacement> files = {Prepared("a.pas", "a"), Prepared("b.pas", "b"),
                                            Prepared("c.pas", "c")};
  for (const PreparedReplacement& file : files) EXPECT_FALSE(file.durable);
  EXPECT_EQ(FileOperationCount(FileOperation::Fsync), 3);  // each file's writeback started
  for (PreparedReplacement& file : files) EXPECT_TRUE(barrier_.MakeDurable(file));
  EXPECT_EQ(FileOperationCount(FileOperation::SyncFs), 1);
  PreparedReplacement later = Prepared("d.pas", "d");
  EXPECT_TRUE(barrier_.MakeDurable(later));
  EXPECT_EQ(FileOperationCount(FileOperation::SyncFs), 2);
  files.push_back(later);
  for (PreparedReplacement& file : files) InstallPrepared(file, file.target);
  EXPECT_EQ(IsAborted(), AbortCode::No);
  EXPECT_EQ(dir_.Read("a.pas"), "a\r\n");
  EXPECT_EQ(dir_.Read("d.pas"), "d\r\n");
}

TEST_F(DurabilityBarrierTest, AFileNotMadeDurableIsNeverRenamedIntoPlace) {
  PreparedReplacement file = Prepared("a.pas", "new");
  const std::string temporary = file.temporary;
  InstallPrepared(file, file.target);
  EXPECT_EQ(IsAborted(), AbortCode::File_Err);
  EXPECT_EQ(AbortText().rfind("Write " + file.target + " -- IOResult = ", 0), 0u) << AbortText();
  EXPECT_EQ(dir_.Read("a.pas"), "old\r\n");
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

// The failed sync may have been any file written before it: none of them, and no file
// written since on that file system, counts as durable again. A file with its own fsync
// still does.
TEST_F(DurabilityBarrierTest, AfterAFailedSyncNoFileThereCountsAsDurable) {
  PreparedReplacement first = Prepared("a.pas", "a");
  PreparedReplacement second = Prepared("b.pas", "b");
  InjectFileFault(FileOperation::SyncFs, 1, EIO);
  EXPECT_FALSE(barrier_.MakeDurable(first));
  EXPECT_FALSE(barrier_.MakeDurable(second));
  PreparedReplacement third = Prepared("c.pas", "c");
  EXPECT_FALSE(barrier_.MakeDurable(third));
  EXPECT_EQ(FileOperationCount(FileOperation::SyncFs), 1);  // no second sync trusted
  EXPECT_FALSE(first.durable);

  const std::string target = dir_.Write("own.pas", "old\r\n");
  std::optional<PreparedReplacement> own = PrepareText(target, "own");
  ASSERT_TRUE(own.has_value());
  EXPECT_TRUE(own->durable);
  EXPECT_TRUE(barrier_.MakeDurable(*own));
  for (PreparedReplacement* file : {&first, &second, &third, &*own}) DiscardReplacement(*file);
}

// The start of a file's writeback stands in for its fsync: when it fails, nothing is left
// and the write of the file is what fails.
TEST_F(DurabilityBarrierTest, AFailingStartOfTheWritebackFailsThePreparation) {
  const std::string target = dir_.Write("a.pas", "old\r\n");
  InjectFileFault(FileOperation::Fsync, 1, EIO);
  EXPECT_FALSE(PrepareText(target, "new", &barrier_).has_value());
  EXPECT_EQ(IsAborted(), AbortCode::File_Err);
  EXPECT_EQ(AbortText().rfind("Write " + target + " -- IOResult = ", 0), 0u) << AbortText();
  EXPECT_EQ(dir_.Read("a.pas"), "old\r\n");
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

TEST(DurabilityBarrierCoverTest, AFileSystemNotCoveredKeepsEachFilesOwnFsync) {
  TempDirectory dir;
  const DurabilityBarrier nothingCovered;
  ResetFileFaults();
  const std::string target = dir.Write("a.pas", "old\r\n");
  std::optional<PreparedReplacement> prepared = PrepareText(target, "new", &nothingCovered);
  ASSERT_TRUE(prepared.has_value());
  EXPECT_TRUE(prepared->durable);
  EXPECT_EQ(FileOperationCount(FileOperation::Fsync), 1);
  DiscardReplacement(*prepared);
  IOResult();
}

}  // namespace
}  // namespace tolmar
