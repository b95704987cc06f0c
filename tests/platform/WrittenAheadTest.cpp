// Files written ahead on a thread of their own, a copy of a file or a text handed over in
// pieces: installed, each is exactly what CopyTextFile or ReplaceWithText writes; until then
// the destination is untouched; discarded, nothing of it is left; and whichever step fails,
// its install reports what the whole operation reports for that step and leaves the
// destination as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Abort.h"
#include "core/Console.h"
#include "platform/WrittenAhead.h"
#include "platform/FileFaults.h"
#include "platform/FileOperations.h"
#include "platform/FileResult.h"
#include "support/BatchFolders.h"
#include "support/FileFaultKinds.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::TempDirectory;

class WrittenAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IOResult();
    SetInteractiveMode(false);
    RedirectConsole(&console_);
    SetReportFileName("SOURCE.PAS");
    AbortRun(AbortCode::No, "Startup");
    ResetFileFaults();
  }
  void TearDown() override {
    ResetFileFaults();
    AbortRun(AbortCode::No, "Startup");
    SetReportFileName("");
    RedirectConsole(nullptr);
    SetInteractiveMode(true);
    IOResult();
  }

  std::string MakeFolder(const std::string& name) const {
    dir_.MakeDirectory(name);
    return dir_.File(name);
  }

  // The names in the folder: a copy leaves nothing of its own behind.
  std::vector<std::string> Names() const { return test::DirectoryNames(dir_.Path()); }

  TempDirectory dir_;
  std::string console_;
};

TEST_F(WrittenAheadTest, AnInstalledCopyIsWhatCopyTextFileWrites) {
  const std::vector<std::string> sources = {
      "one\r\ntwo\r\n", "one\ntwo", "a\r\r\nb\n\rc", "", std::string(200000, 'x') + "\r\nend\n",
  };
  for (const std::string& text : sources) {
    SCOPED_TRACE(text.substr(0, 12));
    const std::string source = dir_.Write("in.pas", text);
    CopyTextFile(source, dir_.File("whole.~as"));
    const std::string destination = dir_.Write("out.~as", "old\r\n");
    WrittenAhead copy;
    copy.StartCopy(source, destination);
    ASSERT_TRUE(copy.Started());
    EXPECT_EQ(dir_.Read("out.~as"), "old\r\n");
    copy.Install();
    EXPECT_EQ(IsAborted(), AbortCode::No) << AbortText();
    EXPECT_EQ(dir_.Read("out.~as"), dir_.Read("whole.~as"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"in.pas", "out.~as", "whole.~as"}));
  }
}

TEST_F(WrittenAheadTest, ADiscardedCopyLeavesNothingAndTheProgramsResultStays) {
  const std::string source = dir_.Write("in.pas", "new\n");
  const std::string destination = dir_.Write("out.~as", "old\r\n");
  SetIOResult(DosReadError);  // the program's own, pending as the copy starts
  {
    WrittenAhead copy;
    copy.StartCopy(source, destination);
    copy.Discard();
  }
  EXPECT_EQ(IOResult(), DosReadError);
  {
    WrittenAhead copy;  // left to its end without an install
    copy.StartCopy(source, destination);
  }
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(dir_.Read("out.~as"), "old\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"in.pas", "out.~as"}));
}

TEST_F(WrittenAheadTest, OpensThatFailAreReportedAtTheInstallAsCopyTextFileReportsThem) {
  const std::string source = dir_.Write("in.pas", "new\n");
  struct Case {
    const char* name;
    std::string source;
    std::string destination;
  };
  const std::vector<Case> cases = {
      {"missing source", dir_.File("missing.pas"), dir_.File("out.~as")},
      {"destination in no folder", source, dir_.File("nodir/out.~as")},
      {"destination a folder", source, MakeFolder("folder.~as")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CopyTextFile(c.source, c.destination);
    const std::string expected = AbortText();
    ASSERT_EQ(IsAborted(), AbortCode::File_Err);
    AbortRun(AbortCode::No, "Startup");
    WrittenAhead copy;
    copy.StartCopy(c.source, c.destination);
    EXPECT_EQ(IOResult(), 0);  // nothing pending before the install
    EXPECT_EQ(IsAborted(), AbortCode::No);
    copy.Install();
    EXPECT_EQ(IsAborted(), AbortCode::File_Err);
    EXPECT_EQ(AbortText(), expected);
    AbortRun(AbortCode::No, "Startup");
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder.~as", "in.pas"}));
}

// Each operation of each kind fails in turn, in CopyTextFile and in the copy ahead: the
// reports are the same, the destination keeps its old text, nothing temporary is left.
TEST_F(WrittenAheadTest, EveryFailingStepIsReportedAsCopyTextFileReportsIt) {
  const std::string source = dir_.Write("in.pas", std::string(100000, 'y') + "\nlast");
  const std::string destination = dir_.File("out.~as");
  for (const test::FileFaultKind& kind : test::FileFaultKinds()) {
    dir_.Write("out.~as", "old\r\n");
    ResetFileFaults();
    CopyTextFile(source, destination);
    ASSERT_EQ(IsAborted(), AbortCode::No);
    const int count = FileOperationCount(kind.operation);
    for (int n = 1; n <= count; ++n) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(n));
      dir_.Write("out.~as", "old\r\n");
      InjectFileFault(kind.operation, n, kind.error);
      CopyTextFile(source, destination);
      const AbortCode wholeCode = IsAborted();
      const std::string wholeReport = AbortText();
      const std::string wholeText = dir_.Read("out.~as");
      AbortRun(AbortCode::No, "Startup");

      dir_.Write("out.~as", "old\r\n");
      InjectFileFault(kind.operation, n, kind.error);
      WrittenAhead copy;
      copy.StartCopy(source, destination);
      EXPECT_EQ(IsAborted(), AbortCode::No);
      copy.Install();
      EXPECT_EQ(IsAborted(), wholeCode);
      EXPECT_EQ(AbortText(), wholeReport);
      EXPECT_EQ(dir_.Read("out.~as"), wholeText);
      if (wholeCode != AbortCode::No) {
        EXPECT_EQ(wholeText, "old\r\n");
      }
      EXPECT_EQ(Names(), (std::vector<std::string>{"in.pas", "out.~as"}));
      AbortRun(AbortCode::No, "Startup");
    }
  }
}

// The text in pieces as a run hands them over, ends split between pieces too.
std::vector<std::string> InPieces(const std::string& text, std::size_t size) {
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < text.size(); at += size) pieces.push_back(text.substr(at, size));
  return pieces;
}

void HandOver(WrittenAhead& file, const std::string& text, std::size_t pieceSize) {
  for (const std::string& piece : InPieces(text, pieceSize)) file.Take(piece);
  file.Finish();
}

TEST_F(WrittenAheadTest, AnInstalledTextIsWhatReplaceWithTextWrites) {
  const std::vector<std::string> texts = {
      "one\r\ntwo\r\n", "one\ntwo", "a\r\r\nb\n\rc\r", "", std::string(70000, 'x') + "\r\nend",
  };
  for (const std::string& text : texts) {
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{3}, std::size_t{65536}}) {
      SCOPED_TRACE(text.substr(0, 12) + " in pieces of " + std::to_string(pieceSize));
      ReplaceWithText(dir_.File("whole.pas"), text);
      const std::string destination = dir_.Write("out.pas", "old\r\n");
      WrittenAhead file;
      file.StartText(destination);
      HandOver(file, text, pieceSize);
      EXPECT_EQ(dir_.Read("out.pas"), "old\r\n");
      file.Install();
      EXPECT_EQ(IsAborted(), AbortCode::No) << AbortText();
      EXPECT_EQ(dir_.Read("out.pas"), dir_.Read("whole.pas"));
      EXPECT_EQ(Names(), (std::vector<std::string>{"out.pas", "whole.pas"}));
    }
  }
}

// A text discarded before, while or after it is handed over leaves nothing behind.
TEST_F(WrittenAheadTest, ADiscardedTextLeavesNothing) {
  const std::string destination = dir_.Write("out.pas", "old\r\n");
  for (const int handedPieces : {0, 1, 3}) {
    SCOPED_TRACE(handedPieces);
    WrittenAhead file;
    file.StartText(destination);
    for (int i = 0; i < handedPieces; ++i) file.Take("line\r\n");
    if (handedPieces == 3) file.Finish();
    file.Discard();
    EXPECT_EQ(dir_.Read("out.pas"), "old\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.pas"});
  }
  EXPECT_EQ(IsAborted(), AbortCode::No);
}

// Each operation of each kind fails in turn as a text is written ahead: its install aborts
// with what ReplaceWithText reports for that kind of step, and the destination stays.
TEST_F(WrittenAheadTest, EveryFailingStepOfATextIsReportedAsReplaceWithTextReportsIt) {
  const std::string text = std::string(100000, 'y') + "\nlast";
  const std::string destination = dir_.File("out.pas");
  for (const test::FileFaultKind& kind : test::FileFaultKinds()) {
    ResetFileFaults();
    {
      dir_.Write("out.pas", "old\r\n");
      WrittenAhead file;
      file.StartText(destination);
      HandOver(file, text, 65536);
      file.Install();
      ASSERT_EQ(IsAborted(), AbortCode::No);
    }
    const int count = FileOperationCount(kind.operation);
    if (count == 0) continue;  // a text is read from nowhere
    dir_.Write("out.pas", "old\r\n");
    InjectFileFault(kind.operation, 1, kind.error);
    ReplaceWithText(destination, text);
    const std::string wholeReport = AbortText();
    ASSERT_EQ(IsAborted(), AbortCode::File_Err) << kind.name;
    AbortRun(AbortCode::No, "Startup");
    for (int n = 1; n <= count; ++n) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(n));
      dir_.Write("out.pas", "old\r\n");
      InjectFileFault(kind.operation, n, kind.error);
      WrittenAhead file;
      file.StartText(destination);
      EXPECT_EQ(IOResult(), 0);
      HandOver(file, text, 65536);
      EXPECT_EQ(IsAborted(), AbortCode::No);
      file.Install();
      EXPECT_EQ(IsAborted(), AbortCode::File_Err);
      EXPECT_EQ(AbortText(), wholeReport);
      EXPECT_EQ(dir_.Read("out.pas"), "old\r\n");
      EXPECT_EQ(Names(), std::vector<std::string>{"out.pas"});
      AbortRun(AbortCode::No, "Startup");
    }
  }
}

}  // namespace
}  // namespace tolmar
