// The WAIT dialog as a real Qt dialog during a reformat run: its texts, the line numbers
// control 99 shows, and no dialog at all in a batch run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "document/TextDocument.h"
#include "formatter/RunControl.h"
#include "platform/ProgressDisplay.h"
#include "platform/qt/QtWaitDialog.h"
#include "style/StyleSettings.h"
#include "support/ProgramState.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

// Makes the real dialog and notes what its number control reads after every update, and
// whether the dialog was on screen then.
class ObservingMaker : public WaitDialogMaker {
 public:
  // Forwards each text to the real dialog and then reads the control back, so the test sees what
  // the dialog holds and not what was passed in. It keeps a reference to its maker, which must
  // outlive it.
  class Observed : public WaitDialog {
   public:
    Observed(ObservingMaker& maker, std::unique_ptr<WaitDialog> dialog)
        : maker_(maker), dialog_(std::move(dialog)) {}
    void SetItemText(int control, const std::string& text) override {
      dialog_->SetItemText(control, text);
      auto* dialog = static_cast<QtWaitDialog*>(dialog_.get());
      maker_.shown.push_back(dialog->ItemText(WaitLineControl).toStdString());
      // One update with the dialog hidden turns this false for good. With no updates it stays
      // true, so it says something only beside a non-empty shown.
      maker_.visibleWhileShown = maker_.visibleWhileShown && dialog->isVisible();
    }

   private:
    ObservingMaker& maker_;
    std::unique_ptr<WaitDialog> dialog_;
  };

  // Reads the title, labels and window state before the first SetItemText call, while the dialog
  // is still at hand under its Qt type. The labels are appended, so a second dialog would add its
  // own to the list.
  std::unique_ptr<WaitDialog> MakeWaitDialog() override {
    ++made;
    auto dialog = real_.MakeWaitDialog();
    auto* qt = static_cast<QtWaitDialog*>(dialog.get());
    title = qt->windowTitle().toStdString();
    initial = qt->ItemText(WaitLineControl).toStdString();
    for (QLabel* label : qt->findChildren<QLabel*>()) labels.push_back(label->text().toStdString());
    topLevel = qt->isWindow() && qt->parentWidget() == nullptr && !qt->isModal();
    return std::make_unique<Observed>(*this, std::move(dialog));
  }

  int made = 0;
  std::string title;
  std::string initial;
  std::vector<std::string> labels;
  bool topLevel = false;
  bool visibleWhileShown = true;
  std::vector<std::string> shown;

 private:
  QtWaitDialogMaker real_;
};

int OpenWaitDialogs() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->windowTitle() == "Wait" && widget->isVisible()) ++count;
  return count;
}

class QtWaitDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetProgramState();
    SetWaitDialogMaker(&maker_);
  }
  void TearDown() override {
    // The maker is a member of this fixture and is destroyed after TearDown, so the registered
    // pointer is cleared first.
    SetWaitDialogMaker(nullptr);
    SetInteractiveMode(true);
    test::ResetProgramState();
  }

  // Reformats a program of 250 lines into a scratch file.
  void ReformatTwoHundredFiftyLines() {
    auto document = CreateDocument(300, 50);
    document->InsertLine(0, "program Count;");
    document->InsertLine(1, "begin");
    // i runs from 2 to 248 and adds 247 statements; with the two lines before and the closing one
    // after, that makes 250.
    for (int i = 2; i < 249; ++i) document->InsertLine(document->LineCount(), "  x := 1;");
    document->InsertLine(document->LineCount(), "end.");
    ASSERT_EQ(document->LineCount(), 250);
    const ParserRunResult result =
        RunParser(*document, ParseMode::Reformat, LoadRunStyle(), directory_.File("Count.pa$"));
    EXPECT_TRUE(result.Completed()) << AbortText();
  }

  test::TempDirectory directory_;
  ObservingMaker maker_;
};

TEST_F(QtWaitDialogTest, AnInteractiveRunShowsZeroHundredAndTwoHundred) {
  SetInteractiveMode(true);
  ReformatTwoHundredFiftyLines();
  EXPECT_EQ(maker_.made, 1);
  EXPECT_EQ(maker_.title, "Wait");
  EXPECT_EQ(maker_.initial, "Line");
  EXPECT_EQ(maker_.labels, (std::vector<std::string>{"Line", "Processing ...", "Line #"}));
  EXPECT_TRUE(maker_.topLevel);
  // 250 lines pass 200 but stop short of 300, so the run gives three updates, the first of them at
  // 0.
  EXPECT_EQ(maker_.shown, (std::vector<std::string>{"0", "100", "200"}));
  EXPECT_TRUE(maker_.visibleWhileShown);
  EXPECT_EQ(OpenWaitDialogs(), 0);  // closed with the run
}

TEST_F(QtWaitDialogTest, ABatchRunMakesNoDialog) {
  // The maker stays registered from SetUp, so the mode alone must keep the dialog away.
  SetInteractiveMode(false);
  ReformatTwoHundredFiftyLines();
  EXPECT_EQ(maker_.made, 0);
  EXPECT_TRUE(maker_.shown.empty());
  EXPECT_EQ(OpenWaitDialogs(), 0);
}

}  // namespace
}  // namespace tolmar
