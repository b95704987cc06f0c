// Files a rename will replace, held open until they are gone: a replaced file is let go at
// the next release, one still in place stays held (up to a bound), and what cannot or need
// not be held (missing, a folder, a named pipe) is not.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/ReplacedFiles.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::TempDirectory;

class ReplacedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    held_.Hold(dir_.Write("probe", "x"));
    if (held_.Count() == 0) GTEST_SKIP() << "files are not held on this file system";
    held_.ReleaseAll();
  }

  TempDirectory dir_;
  ReplacedFilesHeld held_;
};

TEST_F(ReplacedFilesTest, AReplacedFileIsLetGoAndOneStillInPlaceStaysHeld) {
  const std::string replaced = dir_.Write("a.pas", "old a");
  const std::string kept = dir_.Write("b.pas", "old b");
  held_.Hold(replaced);
  held_.Hold(kept);
  ASSERT_EQ(held_.Count(), 2u);
  held_.ReleaseReplaced();
  EXPECT_EQ(held_.Count(), 2u);  // no rename yet
  ASSERT_EQ(std::rename(dir_.Write(".new", "new a").c_str(), replaced.c_str()), 0);
  held_.ReleaseReplaced();
  EXPECT_EQ(held_.Count(), 1u);
  EXPECT_EQ(dir_.Read("a.pas"), "new a");
  EXPECT_EQ(dir_.Read("b.pas"), "old b");
  held_.ReleaseAll();
  EXPECT_EQ(held_.Count(), 0u);
}

TEST_F(ReplacedFilesTest, OnlyOrdinaryFilesThatExistAreHeld) {
  const std::string pipe = dir_.File("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  held_.Hold(pipe);  // returns at once: nobody writes the pipe
  held_.Hold(dir_.File("missing.pas"));
  held_.Hold(dir_.MakeDirectory("folder"));
  EXPECT_EQ(held_.Count(), 0u);
}

TEST_F(ReplacedFilesTest, NoMoreThanTheBoundStayHeld) {
  for (std::size_t i = 0; i < ReplacedFilesHeld::MaxHeld + 5; ++i)
    held_.Hold(dir_.Write("f" + std::to_string(i), "x"));
  EXPECT_EQ(held_.Count(), ReplacedFilesHeld::MaxHeld + 5);
  held_.ReleaseReplaced();
  EXPECT_EQ(held_.Count(), ReplacedFilesHeld::MaxHeld);
}

}  // namespace
}  // namespace tolmar
