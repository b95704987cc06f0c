// The status window's texts and painting, and the status line the frame composes for it.
#include <gtest/gtest.h>

#include <string>

#include "navigator/BacktrackHistory.h"
#include "support/TempDirectory.h"
#include "ui/EditorWindow.h"
#include "ui/OpenEditorWindows.h"
#include "ui/StatusLine.h"
#include "ui/StatusWindow.h"
#include "ui/support/MemoryWindows.h"

namespace tolmar {
namespace {

// Tests the status window alone first, with a view and a paint surface that record what is asked
// of them, and then the line composed from the current editor window and the backtrack history.
// StatusLineText builds that line, and UpdateStatusLine passes it to the window registered with
// SetStatusLineWindow. The registration and the history are shared state, so the tests undo both.
// The font cell here fixes the pixel numbers expected below.
constexpr FontCell StatusFont{10, 13};

TEST(StatusWindowTest, ShowsNoFileOpenUntilItHasTextAndAgainForAnEmptyText) {
  StatusWindow status(StatusFont);
  EXPECT_EQ(status.ShownText(), "No file open");
  status.SetStatusText("A.PAS - 1:1");
  EXPECT_EQ(status.ShownText(), "A.PAS - 1:1");
  status.SetStatusText("");
  EXPECT_EQ(status.ShownText(), "No file open");
}

TEST(StatusWindowTest, ThePanelIsTheFontHeightAndEightPixels) {
  // 13 for the height of the font cell plus 8 gives 21.
  EXPECT_EQ(StatusWindow(StatusFont).PanelHeight(), 21);
}

TEST(StatusWindowTest, SettingTheTextInvalidatesTheWindowOnlyWhenItIsOnScreen) {
  StatusWindow status(StatusFont);
  status.SetStatusText("before");  // no view yet: nothing to invalidate, nothing fails
  test::MemoryWindowView view({400, 22});
  status.AttachView(&view);
  status.SetStatusText("after");
  // One invalidation only: neither the text set before the view was attached nor the attaching
  // itself counts.
  EXPECT_EQ(view.InvalidationCount(), 1);
  EXPECT_EQ(status.StatusText(), "after");
  // The view is declared after the status window and so is destroyed first; detaching keeps the
  // window from holding a dead pointer.
  status.AttachView(nullptr);
}

TEST(StatusWindowTest, PaintsASunkenFrameAndClipsTheTextTwoPixelsInsideIt) {
  StatusWindow status(StatusFont);
  test::MemoryWindowView view({400, 22});
  status.AttachView(&view);
  // At 10 pixels a character this takes 800 pixels, twice the client width, so the clip rectangle
  // has to cut it.
  status.SetStatusText(std::string(80, 'x'));
  test::RecordingPaintSurface surface;
  status.Paint(surface);

  // Frame rectangle: left 4, top 2, right 396, bottom 19.
  ASSERT_EQ(surface.lines.size(), 4u);
  // The four lines form one closed path from the bottom left corner. Dark left and top edges with
  // light right and bottom ones give the sunken look.
  const struct {
    int x1, y1, x2, y2;
    Color pen;
  } expected[] = {{4, 19, 4, 2, StatusWindow::DarkColor},
                  {4, 2, 396, 2, StatusWindow::DarkColor},
                  {396, 2, 396, 19, StatusWindow::LightColor},
                  {396, 19, 4, 19, StatusWindow::LightColor}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const test::DrawnLine& line = surface.lines[i];
    EXPECT_EQ((PixelRect{line.X1, line.Y1, line.X2, line.Y2}),
              (PixelRect{expected[i].x1, expected[i].y1, expected[i].x2, expected[i].y2}));
    EXPECT_EQ(line.Pen, expected[i].pen);
  }
  ASSERT_EQ(surface.statusTexts.size(), 1u);
  const test::DrawnStatusText& text = surface.statusTexts[0];
  EXPECT_EQ(text.X, 8);
  EXPECT_EQ(text.Y, 3);
  EXPECT_EQ(text.Text, std::string(80, 'x'));  // one line, clipped, never wrapped
  // Only the right edge is drawn in, from 396 to 394; the other three sides are those of the
  // frame.
  EXPECT_EQ(text.Clip, (PixelRect{4, 2, 394, 19}));
  EXPECT_EQ(text.TextColor, StatusWindow::TextColor);
  status.AttachView(nullptr);
}

class StatusLineTest : public ::testing::Test {
 protected:
  // The history finds the current editor window through the editor window services.
  void SetUp() override {
    ClearHistory();
    InstallEditorWindowServices();
  }
  void TearDown() override {
    RemoveEditorWindowServices();
    ClearHistory();
  }

  // Writes a real file and loads it, so the window's name is the full path in the temporary
  // directory. Tests therefore compare with FileName() and not with the short name.
  EditorWindow& Open(const std::string& name, const std::string& text) {
    const std::string path = directory_.Write(name, text);
    auto document = CreateDocument(100, 50);
    document->LoadFromFile(path);
    EditorWindow* window = mdi_.CreateEditorWindow(path, std::move(document));
    mdi_.Activate(*window);
    return *window;
  }

  test::TempDirectory directory_;
  test::MemoryWindowSystem windowSystem_;
  test::MemoryMdiHost mdi_;
};

TEST_F(StatusLineTest, TextsForNoWindowAModifiedWindowAndTheHistory) {
  EXPECT_EQ(StatusLineText(), "No file open ");

  std::string lines;
  // Fifteen lines, so that the cursor can stand on line index 11.
  for (int i = 0; i < 15; ++i) lines += "line\r\n";
  EditorWindow& window = Open("A.PAS", lines);
  window.MoveCursorTo(4, 11);
  window.CharInput('x');
  EXPECT_EQ(StatusLineText(), window.FileName() + " - 12:6 (Modified) ");

  PushHistory();
  PushHistory();
  // One < for each entry in the history, so two pushes show two.
  EXPECT_EQ(StatusLineText(), window.FileName() + " - 12:6 (Modified) Back <<");
}

TEST_F(StatusLineTest, ALongNameIsCutTo79AndTheWholeLineTo79) {
  const std::string longName = std::string(70, 'd') + "/" + std::string(30, 'n') + ".PAS";
  directory_.MakeDirectory(std::string(70, 'd'));
  EditorWindow& window = Open(longName, "x\r\n");
  PushHistory();
  const std::string text = StatusLineText();
  EXPECT_EQ(text.size(), 79u);
  // The name has over 79 characters, so its cut form fills the line, and neither the cursor
  // position nor the Back mark of the pushed entry is left.
  EXPECT_EQ(text, window.Document().StatusText().substr(0, 79));
}

TEST_F(StatusLineTest, UpdateStatusLineHandsTheTextToTheStatusWindow) {
  StatusWindow status(StatusFont);
  UpdateStatusLine();  // without a status window nothing happens
  SetStatusLineWindow(&status);
  EditorWindow& window = Open("B.PAS", "abc\r\n");
  window.MoveCursorTo(2, 0);  // the caret moves: the status line follows
  EXPECT_EQ(status.StatusText(), window.FileName() + " - 1:3 ");
  // The status window is a local, while the fixture's editor windows live on until after the test,
  // so it must be unregistered before it goes.
  SetStatusLineWindow(nullptr);
}

}  // namespace
}  // namespace tolmar
