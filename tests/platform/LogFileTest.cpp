// The batch log: creation, lines, closing, and that logging never leaves a result behind.
#include <gtest/gtest.h>

#include "platform/FileResult.h"
#include "platform/LogFile.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::TempDirectory;

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { IOResult(); }
  void TearDown() override {
    CloseLogFile();
    IOResult();
  }
  TempDirectory dir;
};

TEST_F(LogFileTest, CreatedAnewWrittenAndClosed) {
  const std::string name = dir.Write("Tolmar.LOG", "an older batch\r\n");
  EXPECT_EQ(CreateLogFile(name), 0);
  EXPECT_TRUE(LogFileIsOpen());
  LogWriteLine("*** MemAvail 10 MaxAvail 10");
  LogWriteLine();
  LogWriteLine("SourceFileName: a.pas");
  CloseLogFile();
  EXPECT_FALSE(LogFileIsOpen());
  EXPECT_EQ(dir.Read("Tolmar.LOG"), "*** MemAvail 10 MaxAvail 10\r\n\r\nSourceFileName: a.pas\r\n");
}

TEST_F(LogFileTest, WritingOrClosingAClosedLogDoesNothing) {
  LogWriteLine("lost");
  CloseLogFile();
  EXPECT_FALSE(LogFileIsOpen());
  EXPECT_EQ(IOResult(), 0);
}

TEST_F(LogFileTest, CreationFailureGivesTheResultCode) {
  EXPECT_EQ(CreateLogFile(dir.File("nodir/Tolmar.LOG")), DosPathNotFound);
  EXPECT_FALSE(LogFileIsOpen());
  EXPECT_EQ(IOResult(), 0);
}

TEST_F(LogFileTest, AResultPendingFromBeforeIsKept) {
  SetIOResult(DosReadError);
  ASSERT_EQ(CreateLogFile(dir.File("Tolmar.LOG")), 0);
  LogWriteLine("line");
  CloseLogFile();
  EXPECT_EQ(IOResult(), DosReadError);
}

}  // namespace
}  // namespace tolmar
