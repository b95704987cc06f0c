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

// A batch hands the record of each file over in one piece: lines wait for the flush (or
// the close) and then reach the file whole and in order.
TEST_F(LogFileTest, LinesReachTheFileTogetherAtAFlush) {
  const std::string name = dir.File("Tolmar.LOG");
  ASSERT_EQ(CreateLogFile(name), 0);
  LogWriteLine("SourceFileName: a.pas");
  LogWriteLine("a.pas saved as a.~as");
  EXPECT_EQ(dir.Read("Tolmar.LOG"), "");
  LogFlush();
  const std::string first = "SourceFileName: a.pas\r\na.pas saved as a.~as\r\n";
  EXPECT_EQ(dir.Read("Tolmar.LOG"), first);
  LogFlush();  // nothing new: nothing written twice
  LogWriteLine();
  LogWriteLine("SourceFileName: b.pas");
  EXPECT_EQ(dir.Read("Tolmar.LOG"), first);
  CloseLogFile();
  EXPECT_EQ(dir.Read("Tolmar.LOG"), first + "\r\nSourceFileName: b.pas\r\n");
  EXPECT_EQ(LogFileFailure(), 0);
}

TEST_F(LogFileTest, AFailingFlushIsRememberedAndLeavesNoResult) {
  ASSERT_EQ(CreateLogFile("/dev/full"), 0);
  SetIOResult(DosReadError);
  LogWriteLine("does not fit");
  LogFlush();
  EXPECT_EQ(IOResult(), DosReadError);  // only what was pending before
  EXPECT_NE(LogFileFailure(), 0);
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
