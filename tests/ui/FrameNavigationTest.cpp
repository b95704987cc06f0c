// The navigation commands through the frame window's Traverse and Edit menus, on the
// in-memory window seam and the fixture units: which editor window is active, where its
// cursor is, what the status line and the mouse cursor show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "navigator/BacktrackHistory.h"
#include "navigator/Designator.h"
#include "support/NavigationFixtures.h"
#include "ui/EditorWindow.h"
#include "ui/FrameCommands.h"
#include "ui/FrameWindow.h"
#include "ui/StatusWindow.h"
#include "ui/support/MemoryWindows.h"

namespace tolmar {
namespace {

class FrameNavigationTest : public test::NavigationFixtureTest {
 protected:
  void SetUp() override {
    test::NavigationFixtureTest::SetUp();
    frame_ = std::make_unique<FrameWindow>(status_);
    host.Clear();
  }
  void TearDown() override {
    frame_.reset();
    test::NavigationFixtureTest::TearDown();
  }

  // Opens the program in an editor window with the cursor at a 1-based place.
  EditorWindow& OpenDrawingAt(int line, int column) {
    EditorWindow* window = frame_->OpenByName(layout_.Drawing);
    EXPECT_NE(window, nullptr);
    window->MoveCursorTo(static_cast<std::int16_t>(column - 1),
                         static_cast<std::int16_t>(line - 1));
    host.Clear();
    system_.cursors.clear();
    return *window;
  }

  test::MemoryWindowSystem system_;
  test::MemoryMdiHost mdi_;
  StatusWindow status_{{10, 13}};
  std::unique_ptr<FrameWindow> frame_;
};

TEST_F(FrameNavigationTest, DefinitionOpensTheUnitAndBacktrackReturns) {
  EditorWindow& drawing = OpenDrawingAt(54, 12);  // Later, declared in StrUtilsEx
  frame_->Command(CM_DEFINITION);
  ASSERT_EQ(mdi_.EditorWindows().size(), 2u);
  EditorWindow* unit = mdi_.Active();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->FileName(), layout_.Units + "StrUtilsEx.pas");
  EXPECT_EQ(unit->Document().CursorPosition(), (TextPosition{6, 6}));
  EXPECT_EQ(system_.cursors, (std::vector<MouseCursor>{MouseCursor::Wait, MouseCursor::Arrow}));
  EXPECT_NE(status_.StatusText().find("Back <"), std::string::npos) << status_.StatusText();
  EXPECT_TRUE(host.Boxes().empty());

  frame_->Command(CM_BACKTRACK);
  EXPECT_EQ(mdi_.Active(), &drawing);
  EXPECT_EQ(drawing.Document().CursorPosition(), (TextPosition{11, 53}));
  EXPECT_EQ(status_.StatusText().find("Back"), std::string::npos) << status_.StatusText();
}

TEST_F(FrameNavigationTest, ADefinitionInTheSameFileMovesTheActiveWindowsCursor) {
  EditorWindow& drawing = OpenDrawingAt(49, 3);  // the local Total of Report
  frame_->Command(CM_DEFINITION);
  EXPECT_EQ(mdi_.EditorWindows().size(), 1u);
  EXPECT_EQ(mdi_.Active(), &drawing);
  EXPECT_EQ(drawing.Document().CursorPosition(), (TextPosition{6, 46}));
}

TEST_F(FrameNavigationTest, AFailedSearchLeavesWindowCursorAndHistory) {
  EditorWindow& drawing = OpenDrawingAt(65, 12);
  frame_->Command(CM_RELAXED);
  EXPECT_TRUE(RelaxedMode());
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].Text, "Cannot find 'Part'");
  EXPECT_EQ(host.Boxes()[0].Title, "Warning");
  EXPECT_EQ(mdi_.Active(), &drawing);
  EXPECT_EQ(drawing.Document().CursorPosition(), (TextPosition{11, 64}));
  EXPECT_EQ(HistoryIndicator(), "");
}

TEST_F(FrameNavigationTest, InheritedAfterTheMethodsIsRefused) {
  OpenDrawingAt(54, 3);
  frame_->Command(CM_INHERITED);
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].Text, "Cursor must be in method implementation");
  host.Clear();
  mdi_.Active()->MoveCursorTo(2, 35);
  frame_->Command(CM_INHERITED);
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].Text, "TBASE");
  EXPECT_EQ(host.Boxes()[0].Title, "Information");
}

TEST_F(FrameNavigationTest, SelectBlockSelectsAndRepaintsTheWindow) {
  EditorWindow& drawing = OpenDrawingAt(69, 3);
  mdi_.ViewOf(drawing).ClearInvalidations();
  frame_->Command(CM_SELECT_BLOCK);
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(drawing.Document().SelStart, (TextPosition{2, 68}));
  EXPECT_EQ(drawing.Document().SelEnd, (TextPosition{4, 70}));
  EXPECT_EQ(drawing.Document().CursorPosition(), (TextPosition{5, 70}));
  EXPECT_TRUE(mdi_.ViewOf(drawing).WholeClientInvalidated());
}

// Text typed between the commands (the cursor line still in the edit buffer) is what the
// next command's runs read, and every command leaves the text as typed.
TEST_F(FrameNavigationTest, TextTypedBetweenCommandsIsReadByTheNext) {
  EditorWindow& drawing = OpenDrawingAt(69, 3);  // "begin" of the if's statement
  frame_->Command(CM_SELECT_BLOCK);
  EXPECT_EQ(drawing.Document().SelEnd, (TextPosition{4, 70}));

  drawing.MoveCursorTo(2, 70);  // before the "end" that closes it
  for (const char c : std::string("Total := 0; ")) drawing.CharInput(static_cast<unsigned char>(c));
  drawing.MoveCursorTo(5, 67);  // "Total" in "if Total > 0 then"
  frame_->Command(CM_DEFINITION);
  EXPECT_EQ(drawing.Document().CursorPosition(), (TextPosition{6, 22}));
  frame_->Command(CM_BACKTRACK);
  EXPECT_EQ(drawing.Document().CursorPosition(), (TextPosition{5, 67}));

  drawing.MoveCursorTo(2, 68);
  frame_->Command(CM_SELECT_BLOCK);
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(drawing.Document().SelStart, (TextPosition{2, 68}));
  EXPECT_EQ(drawing.Document().SelEnd, (TextPosition{16, 70}));
  EXPECT_EQ(drawing.Document().GetLine(70), "  Total := 0; end");
}

TEST_F(FrameNavigationTest, WithoutAnEditorWindowTheCommandsSayNoWindowSelected) {
  for (int command : {CM_DEFINITION, CM_RELAXED, CM_INHERITED, CM_SELECT_BLOCK}) {
    SCOPED_TRACE(command);
    host.Clear();
    frame_->Command(command);
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].Text, "No window selected");
  }
}

}  // namespace
}  // namespace tolmar
