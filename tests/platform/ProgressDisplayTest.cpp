// The progress of a scan: the Wait dialog's line number, and the dots of a batch run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Abort.h"
#include "document/TextDocument.h"
#include "lexer/Scanner.h"
#include "platform/ProgressDisplay.h"
#include "shell/CommandLine.h"
#include "style/StyleSettings.h"
#include "support/ConsoleCapture.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

// Records what the scan shows in the dialog.
struct DialogLog {
  int made = 0;
  int destroyed = 0;
  std::vector<std::string> shown;
};

class RecordingDialog : public WaitDialog {
 public:
  explicit RecordingDialog(DialogLog& log) : log_(log) {}
  ~RecordingDialog() override { ++log_.destroyed; }
  void SetItemText(int control, const std::string& text) override {
    EXPECT_EQ(control, WaitLineControl);
    log_.shown.push_back(text);
  }

 private:
  DialogLog& log_;
};

class RecordingMaker : public WaitDialogMaker {
 public:
  std::unique_ptr<WaitDialog> MakeWaitDialog() override {
    ++log.made;
    return std::make_unique<RecordingDialog>(log);
  }
  DialogLog log;
};

// Puts the command line's batch choice in place as a batch start would: with the given
// switches, ShowProgress answers as the batch run will see it.
void StartBatchWithSwitches(const std::string& switches) {
  test::TempDirectory directory;
  test::CurrentDirectoryScope inDirectory(directory.Path());
  test::ConsoleCapture console;
  SetCommandLine({"nothing-matches-*.pas", switches});
  RunBatch();
  SetInteractiveMode(false);
}

class ProgressDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AbortRun(AbortCode::No, "");
    Style() = StyleSettings{};
    SetWaitDialogMaker(&maker_);
  }
  void TearDown() override {
    SetWaitDialogMaker(nullptr);
    SetInteractiveMode(true);
  }

  // Scans a document of lineCount lines to its end, the display open around the scan. With peek,
  // every line ends with a comment and the scan peeks past every token: a peek past the comment
  // reads the next line ahead and goes back.
  void ScanLines(int lineCount, bool peek = false) {
    auto document = CreateDocument(200, 100);
    for (int i = 0; i < lineCount; ++i)
      document->InsertLine(document->LineCount(), peek ? "x; { c }" : "x;");
    SetScanSource(ScanSource{document.get(), true});
    // The display is open around the scan as a run opens it.
    OpenProgress("Processing...");
    StartScanner();
    while (CurrentToken().Code != tk::EndFile) {
      if (peek) PeekSignificant();
      NextToken();
    }
    CloseProgress();
    SetScanSource(ScanSource{});
  }

  RecordingMaker maker_;
};

TEST_F(ProgressDisplayTest, InteractiveScanShowsEveryHundredthIndex) {
  SetInteractiveMode(true);
  ScanLines(250);
  EXPECT_EQ(maker_.log.made, 1);
  EXPECT_EQ(maker_.log.destroyed, 1);
  EXPECT_EQ(maker_.log.shown, (std::vector<std::string>{"0", "100", "200"}));
  EXPECT_FALSE(ProgressDialogOpen());
}

TEST_F(ProgressDisplayTest, BatchScanWritesDotsAtOneHundredAndOne) {
  StartBatchWithSwitches("/B");
  ASSERT_TRUE(ShowProgress());
  test::ConsoleCapture console;
  ScanLines(250);
  EXPECT_EQ(console.Text(), "...");
  EXPECT_EQ(maker_.log.made, 0);
}

TEST_F(ProgressDisplayTest, LinesReadAgainAreNotReportedAgain) {
  StartBatchWithSwitches("/B");
  test::ConsoleCapture console;
  ScanLines(250, true);
  EXPECT_EQ(console.Text(), "...");

  SetInteractiveMode(true);
  ScanLines(250, true);
  EXPECT_EQ(maker_.log.shown, (std::vector<std::string>{"0", "100", "200"}));
}

TEST_F(ProgressDisplayTest, SilentBatchWritesNothing) {
  StartBatchWithSwitches("/B/S");
  ASSERT_FALSE(ShowProgress());
  test::ConsoleCapture console;
  ScanLines(250);
  EXPECT_EQ(console.Text(), "");
  StartBatchWithSwitches("/B");
}

TEST_F(ProgressDisplayTest, IndexesThatCount) {
  StartBatchWithSwitches("/B");
  test::ConsoleCapture console;
  std::string dots;
  for (int i = -250; i <= 400; ++i) {
    console.Clear();
    Progress(static_cast<std::int16_t>(i));
    if (!console.Text().empty()) dots += std::to_string(i) + " ";
  }
  EXPECT_EQ(dots, "1 101 201 301 ");

  SetInteractiveMode(true);
  OpenProgress("Processing...");
  for (int i = -200; i <= 300; ++i) Progress(static_cast<std::int16_t>(i));
  CloseProgress();
  EXPECT_EQ(maker_.log.shown, (std::vector<std::string>{"0", "100", "200", "300"}));
}

TEST_F(ProgressDisplayTest, BatchOpenAndCloseMakeNoWindow) {
  StartBatchWithSwitches("/B");
  test::ConsoleCapture console;
  OpenProgress("Processing...");
  EXPECT_FALSE(ProgressDialogOpen());
  CloseProgress();
  EXPECT_EQ(maker_.log.made, 0);
  EXPECT_EQ(console.Text(), "");
}

TEST_F(ProgressDisplayTest, InteractiveRunWithoutADialogGoesOn) {
  SetInteractiveMode(true);
  SetWaitDialogMaker(nullptr);
  OpenProgress("Processing...");
  Progress(100);
  EXPECT_FALSE(ProgressDialogOpen());
  CloseProgress();
}

}  // namespace
}  // namespace tolmar
