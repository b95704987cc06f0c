// The editor window against the in-memory seam: which rows are invalidated, where the caret
// goes, how the cursor scrolls into view, the keys, the block keys, mouse selection, the
// close query and activation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "core/MessageHost.h"
#include "support/ScriptedMessageHost.h"
#include "support/TempDirectory.h"
#include "ui/EditorWindow.h"
#include "ui/StatusLine.h"
#include "ui/StatusWindow.h"
#include "ui/support/MemoryWindows.h"

namespace tolmar {
namespace {

// Drives editor windows through their key, character, mouse, scroll bar, paint and close handlers,
// and reads the effects back from in-memory views. The fixture writes a real file, loads it into a
// document and hands that to the MDI host, which creates and activates the window. Tests clear the
// recorded invalidations just before the step they examine, so that only its repaints count.
// Expected pixels are written in cells of W by H, and the client shows 80 columns and 10 lines.
// Message boxes are answered from a script queued before the window is closed.
constexpr int W = test::MemoryWindowSystem::Cell.MaxCharWidth;  // 8
constexpr int H = test::MemoryWindowSystem::Cell.Height;        // 16
constexpr PixelSize TenLineClient{80 * W, 10 * H};

std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// Every line gets a line end, the last one included; loading does not count an extra empty line
// for it.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The directory is declared first and so destroyed last: the files outlive the windows opened on
// them. The message host is declared last and is therefore gone before the windows are destroyed.
class EditorWindowTest : public ::testing::Test {
 protected:
  // A window on a file of lines, created through the MDI host and activated.
  EditorWindow& Open(const std::vector<std::string>& lines, const std::string& name = "A.PAS") {
    const std::string path = directory_.Write(name, Joined(lines));
    auto document = CreateDocument(100, 50);
    document->LoadFromFile(path);
    EditorWindow* window = mdi_.CreateEditorWindow(path, std::move(document));
    mdi_.Activate(*window);
    // Drops the repaints caused by opening and activating, so a test starts from an empty record.
    view(*window).ClearInvalidations();
    return *window;
  }
  test::MemoryEditorView& view(EditorWindow& window) { return mdi_.ViewOf(window); }
  static int FirstVisibleLine(const EditorWindow& window) {
    return window.GetScroller().Position(ScrollAxis::Vertical) / H;
  }
  static TextPosition Cursor(EditorWindow& window) { return window.Document().CursorPosition(); }

  test::TempDirectory directory_;
  test::MemoryWindowSystem windowSystem_;
  test::MemoryMdiHost mdi_{TenLineClient};
  test::ScriptedMessageHost messages_;
};

TEST_F(EditorWindowTest, TypingALetterInvalidatesOnlyItsRowWhileEnterInvalidatesAll) {
  EditorWindow& window = Open(NumberedLines(5));
  window.MoveCursorTo(2, 3);
  view(window).ClearInvalidations();

  window.CharInput('x');
  ASSERT_EQ(view(window).Invalidations().size(), 1u);
  const test::Invalidation& row = view(window).Invalidations()[0];
  EXPECT_EQ(row.Rect, (PixelRect{0, 3 * H, 255 * W, 4 * H}));
  EXPECT_TRUE(row.Erase);
  EXPECT_FALSE(row.WholeClient);
  EXPECT_EQ(window.Document().GetLine(3), "lixne 3");

  view(window).ClearInvalidations();
  // Typing x moved the cursor from column 2 to 3, so Enter splits "lixne 3" into "lix" and "ne 3".
  window.KeyDown(EditorKey::Enter, false);
  window.CharInput(13);  // Enter arrives as a character too, and inserts nothing
  EXPECT_TRUE(view(window).WholeClientInvalidated());
  EXPECT_EQ(Cursor(window), (TextPosition{0, 4}));
  EXPECT_EQ(window.Document().GetLine(3), "lix");
  EXPECT_EQ(window.Document().GetLine(4), "ne 3");
}

TEST_F(EditorWindowTest, TheRowOfATypedLetterIsCountedFromTheFirstVisibleLine) {
  EditorWindow& window = Open(NumberedLines(40));
  window.MoveCursorTo(0, 25);  // below the bottom: line 25 becomes the bottom row
  ASSERT_EQ(FirstVisibleLine(window), 16);
  view(window).ClearInvalidations();
  window.CharInput('y');
  ASSERT_EQ(view(window).Invalidations().size(), 1u);
  EXPECT_EQ(view(window).Invalidations()[0].Rect, (PixelRect{0, 9 * H, 255 * W, 10 * H}));
}

TEST_F(EditorWindowTest, PageDownInATenLineClientMovesTenLinesAndShowsTheCursorAtTheBottom) {
  EditorWindow& window = Open(NumberedLines(40));
  window.MoveCursorTo(3, 0);
  window.KeyDown(EditorKey::PageDown, false);
  EXPECT_EQ(Cursor(window), (TextPosition{3, 10}));
  EXPECT_EQ(FirstVisibleLine(window), 1);
  EXPECT_EQ(window.TopLeft().Line, 1);
  EXPECT_EQ(view(window).Caret().Y, 9 * H);  // the bottom row
  EXPECT_EQ(view(window).Bar(ScrollAxis::Vertical).Position, H);

  window.KeyDown(EditorKey::PageUp, false);
  EXPECT_EQ(Cursor(window), (TextPosition{3, 0}));
  EXPECT_EQ(FirstVisibleLine(window), 0);
}

TEST_F(EditorWindowTest, UpFromTheFirstVisibleLineScrollsByExactlyOneLine) {
  EditorWindow& window = Open(NumberedLines(40));
  // Scrolling down puts the target in the bottom row: 29 - 9 = 20 is the first visible line.
  window.MoveCursorTo(0, 29);
  ASSERT_EQ(FirstVisibleLine(window), 20);
  window.MoveCursorTo(0, 20);  // the top row: visible, nothing scrolls
  ASSERT_EQ(FirstVisibleLine(window), 20);

  view(window).ClearInvalidations();
  window.KeyDown(EditorKey::Up, false);
  EXPECT_EQ(Cursor(window).Line, 19);
  EXPECT_EQ(FirstVisibleLine(window), 19);
  EXPECT_EQ(view(window).Caret().Y, 0);
  EXPECT_TRUE(view(window).WholeClientInvalidated());  // a scroll repaints everything

  // A larger jump upwards puts the target line at the top.
  window.MoveCursorTo(0, 5);
  EXPECT_EQ(FirstVisibleLine(window), 5);
}

TEST_F(EditorWindowTest, CtrlPageDownAndUpGoToColumnZeroOfTheLastAndFirstLines) {
  EditorWindow& window = Open(NumberedLines(40));
  window.MoveCursorTo(4, 12);
  // Column 4 is given up for column 0, and the last line, 39, lands in the bottom row, which
  // leaves 30 at the top.
  window.KeyDown(EditorKey::PageDown, true);
  EXPECT_EQ(Cursor(window), (TextPosition{0, 39}));
  EXPECT_EQ(FirstVisibleLine(window), 30);
  window.KeyDown(EditorKey::PageUp, true);
  EXPECT_EQ(Cursor(window), (TextPosition{0, 0}));
  EXPECT_EQ(FirstVisibleLine(window), 0);
}

TEST_F(EditorWindowTest, CtrlLeftAndRightGoToTheSelectionEndsOrDoNothing) {
  EditorWindow& window = Open(NumberedLines(5));
  window.MoveCursorTo(3, 2);
  // With no selection there is no end to go to, so both keys leave the cursor where it is.
  window.KeyDown(EditorKey::Left, true);
  EXPECT_EQ(Cursor(window), (TextPosition{3, 2}));
  window.KeyDown(EditorKey::Right, true);
  EXPECT_EQ(Cursor(window), (TextPosition{3, 2}));

  window.Document().SelStart = {1, 1};
  // The selection end is inclusive: it names the last selected character, not the position after
  // it.
  window.Document().SelEnd = {4, 3};
  window.KeyDown(EditorKey::Left, true);
  EXPECT_EQ(Cursor(window), (TextPosition{1, 1}));
  window.KeyDown(EditorKey::Right, true);
  EXPECT_EQ(Cursor(window), (TextPosition{4, 3}));  // the last selected character

  // Without Ctrl one column, never onto another line.
  window.MoveCursorTo(0, 2);
  window.KeyDown(EditorKey::Left, false);
  EXPECT_EQ(Cursor(window), (TextPosition{0, 2}));
  window.KeyDown(EditorKey::Right, false);
  EXPECT_EQ(Cursor(window), (TextPosition{1, 2}));
}

TEST_F(EditorWindowTest, EndStopsAfterTheLastNonBlankOfTheEditBuffer) {
  EditorWindow& window = Open({"abc", "longer line here"});
  window.MoveCursorTo(3, 0);
  window.CharInput(' ');
  window.CharInput(' ');
  // The typed blanks are still in the edit buffer here, so End has something to skip: it stops at
  // column 3, just after the c.
  ASSERT_EQ(window.Document().CurrentLine, "abc   ");
  window.KeyDown(EditorKey::Home, false);
  EXPECT_EQ(Cursor(window), (TextPosition{0, 0}));
  window.KeyDown(EditorKey::End, false);
  EXPECT_EQ(Cursor(window), (TextPosition{3, 0}));
}

TEST_F(EditorWindowTest, BlockKeysTakeOnlyTheLowerCaseLettersAndTheirControlCodes) {
  struct Case {
    const char* name;
    unsigned char second;
    bool anchors;
    bool ends;
  };
  // For each second key, whether it sets the selection start (anchors) or the selection end
  // (ends). A row with neither must leave the selection cleared.
  const Case cases[] = {
      {"b", 'b', true, false},
      {"Ctrl+B", CtrlB, true, false},
      {"B", 'B', false, false},
      {"k", 'k', false, true},
      {"Ctrl+K", CtrlK, false, true},
      {"K", 'K', false, false},
      {"another letter", 'x', false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a file and a window of its own, named after the row, so no selection carries
    // over from the row before.
    EditorWindow& window = Open({"abcdef", "ghijkl"}, std::string(c.name) + ".PAS");
    window.MoveCursorTo(2, 1);
    // Sets the known empty state that the checks below fall back on: start {0, 0} and end {-1, 0},
    // an end that lies before its start.
    window.Document().ClearSelection();
    view(window).ClearInvalidations();

    window.CharInput(CtrlK);
    EXPECT_TRUE(BlockPrefix());
    // Any second character uses up the prefix, including one that names no block command, and the
    // window is repainted in either case.
    window.CharInput(c.second);
    EXPECT_FALSE(BlockPrefix());
    EXPECT_TRUE(view(window).WholeClientInvalidated());
    EXPECT_EQ(window.Document().GetLine(1), "ghijkl");  // the letter is never typed
    EXPECT_EQ(window.Document().SelStart, c.anchors ? (TextPosition{2, 1}) : (TextPosition{0, 0}));
    // The end key marks the character before the cursor, because the end is inclusive: with the
    // cursor at column 2 the end is column 1. The start key takes the cursor position itself.
    EXPECT_EQ(window.Document().SelEnd, c.ends ? (TextPosition{1, 1}) : (TextPosition{-1, 0}));
    mdi_.Close(window);
  }
}

TEST_F(EditorWindowTest, CtrlYDeletesTheCursorLineAndTabIsTyped) {
  EditorWindow& window = Open({"one", "two", "three"});
  window.MoveCursorTo(1, 1);
  // Line "two" goes and "three" moves up under the cursor, which is why the tab typed next lands
  // in "three" at column 1.
  window.CharInput(CtrlY);
  EXPECT_EQ(window.Document().LineCount(), 2);
  EXPECT_EQ(window.Document().GetLine(1), "three");
  EXPECT_TRUE(view(window).WholeClientInvalidated());
  window.CharInput('\t');
  // The literal reads as t, a tab and "hree": the backslash and the t after it are the tab.
  EXPECT_EQ(window.Document().GetLine(1), "t\three");
  window.CharInput(0xE9);  // characters above 127 cannot be typed
  EXPECT_EQ(window.Document().GetLine(1), "t\three");
}

TEST_F(EditorWindowTest, DraggingAboveTheTopEdgeScrollsUpOneLinePerMovement) {
  EditorWindow& window = Open(NumberedLines(40));
  window.MoveCursorTo(0, 29);
  ASSERT_EQ(FirstVisibleLine(window), 20);

  window.LeftButtonDown(3 * W + 2, 2 * H + 5);  // column 3 of line 22
  EXPECT_TRUE(Dragging());
  EXPECT_TRUE(view(window).Captured());
  EXPECT_EQ(Cursor(window), (TextPosition{3, 22}));
  EXPECT_FALSE(window.Document().HasSelection());

  window.MouseMove(3 * W, 5);  // line 20, still inside
  EXPECT_EQ(FirstVisibleLine(window), 20);
  // The same point above the client is sent three times. Each movement scrolls one line, although
  // 40 pixels is more than two rows: the distance from the edge does not set the speed.
  for (int expectedLine : {19, 18, 17}) {
    view(window).ClearInvalidations();
    window.MouseMove(3 * W, -40);
    EXPECT_EQ(Cursor(window).Line, expectedLine);
    EXPECT_EQ(FirstVisibleLine(window), expectedLine);
    EXPECT_TRUE(view(window).WholeClientInvalidated());
  }
  // Ends the drag and gives the mouse capture back, even though the button is released outside the
  // client.
  window.LeftButtonUp(3 * W, -40);
  EXPECT_FALSE(Dragging());
  EXPECT_FALSE(view(window).Captured());
  // Dragging upwards leaves the selection end before its start: nothing is selected.
  EXPECT_EQ(window.Document().SelStart, (TextPosition{3, 22}));
  EXPECT_FALSE(window.Document().HasSelection());
}

TEST_F(EditorWindowTest, DraggingDownSelectsUpToTheCharacterBeforeTheCursor) {
  EditorWindow& window = Open({"abcdef", "ghijkl", "mnopqr"});
  window.LeftButtonDown(1 * W, 0);
  view(window).ClearInvalidations();
  // Pixel 35 is column 4 and pixel 18 is row 1. The cursor goes there, while the selection ends
  // one character earlier, at column 3.
  window.MouseMove(4 * W + 3, 1 * H + 2);
  EXPECT_TRUE(view(window).WholeClientInvalidated());
  EXPECT_FALSE(view(window).Invalidations().back().Erase);  // selection changes do not erase
  window.LeftButtonUp(4 * W + 3, 1 * H + 2);
  EXPECT_EQ(window.Document().SelStart, (TextPosition{1, 0}));
  EXPECT_EQ(window.Document().SelEnd, (TextPosition{3, 1}));
  EXPECT_EQ(Cursor(window), (TextPosition{4, 1}));
}

TEST_F(EditorWindowTest, AClickRightOfAllTextClampsToTheLongestLine) {
  EditorWindow& window = Open({"ab", "abcdefghij", "xyz"});
  window.LeftButtonDown(30 * W, 0);
  window.LeftButtonUp(30 * W, 0);
  // The limit is the 10 characters of the second line, so the cursor may stand beyond the end of
  // its own line.
  EXPECT_EQ(Cursor(window), (TextPosition{10, 0}));  // not 2, the end of the clicked line
  EXPECT_FALSE(window.Document().HasSelection());
  EXPECT_EQ(view(window).Caret().X, 10 * W);
}

TEST_F(EditorWindowTest, ADoubleButtonUpWithoutADragSetsNoSelectionEnd) {
  EditorWindow& window = Open({"abcdef", "ghijkl"});
  window.LeftButtonDown(2 * W, 0);
  window.LeftButtonUp(2 * W, 0);
  const TextPosition selEnd = window.Document().SelEnd;
  window.LeftButtonUp(5 * W, H);  // a button-up that no button-down began
  EXPECT_EQ(Cursor(window), (TextPosition{5, 1}));
  EXPECT_EQ(window.Document().SelEnd, selEnd);
}

// Gives each test a modified A.PAS in a directory of its own, so that the test can read the file
// afterwards, or delete the directory, without disturbing another.
class CloseQueryTest : public EditorWindowTest {
 protected:
  EditorWindow& OpenModified(const std::string& directoryName) {
    directory_.MakeDirectory(directoryName);
    EditorWindow& window = Open({"begin", "end."}, directoryName + "/A.PAS");
    window.MoveCursorTo(0, 0);
    // The x goes into the document only. The file therefore tells whether a save took place:
    // "begin" if not, "xbegin" if so.
    window.CharInput('x');
    return window;
  }
  std::string FileText(const std::string& directoryName) {
    return directory_.Read(directoryName + "/A.PAS");
  }
};

TEST_F(CloseQueryTest, CancelKeepsTheWindowOpenAndModified) {
  EditorWindow& window = OpenModified("cancel");
  messages_.Script({IdCancel});
  EXPECT_FALSE(mdi_.Close(window));
  ASSERT_EQ(messages_.Boxes().size(), 1u);
  EXPECT_EQ(messages_.Boxes()[0].Text, window.Document().FileName + " changed. Save?");
  // The low four bits of a box style hold the set of buttons; the mask removes other flags, such
  // as the icon.
  EXPECT_EQ(messages_.Boxes()[0].Style & 0x0F, static_cast<unsigned>(BoxYesNoCancel));
  EXPECT_EQ(mdi_.EditorWindows().size(), 1u);
  EXPECT_TRUE(window.Document().Modified);
  EXPECT_EQ(FileText("cancel"), "begin\r\nend.\r\n");
}

TEST_F(CloseQueryTest, NoClosesWithoutWriting) {
  OpenModified("no");
  messages_.Script({IdNo});
  // The window is gone once Close succeeds, so the checks look at the host's list and the file,
  // not at the window.
  EXPECT_TRUE(mdi_.Close(*mdi_.EditorWindows()[0]));
  EXPECT_TRUE(mdi_.EditorWindows().empty());
  EXPECT_EQ(FileText("no"), "begin\r\nend.\r\n");
}

TEST_F(CloseQueryTest, YesSavesAndCloses) {
  OpenModified("yes");
  messages_.Script({IdYes});
  EXPECT_TRUE(mdi_.Close(*mdi_.EditorWindows()[0]));
  EXPECT_TRUE(mdi_.EditorWindows().empty());
  EXPECT_EQ(FileText("yes"), "xbegin\r\nend.\r\n");
}

TEST_F(CloseQueryTest, AYesWhoseSaveFailsKeepsTheWindowOpenAndModified) {
  EditorWindow& window = OpenModified("gone");
  // The file's directory disappears: the save cannot write the file.
  std::filesystem::remove_all(directory_.File("gone"));
  messages_.Script({IdYes});
  EXPECT_FALSE(mdi_.Close(window));
  // The question comes first, then the report of the failed save. Only the question has a scripted
  // answer; the second box gets the default one.
  ASSERT_EQ(messages_.Boxes().size(), 2u);
  EXPECT_EQ(messages_.Boxes()[1].Text.rfind("Error ", 0), 0u) << messages_.Boxes()[1].Text;
  EXPECT_EQ(mdi_.EditorWindows().size(), 1u);
  EXPECT_TRUE(window.Document().Modified);
}

TEST_F(CloseQueryTest, AnUnmodifiedWindowClosesWithoutAQuestion) {
  Open({"begin", "end."});
  // Nothing was typed, so the document is unmodified and CloseAll has no reason to ask.
  EXPECT_TRUE(mdi_.CloseAll());
  EXPECT_TRUE(messages_.Boxes().empty());
}

TEST_F(EditorWindowTest, ActivationSetsCurrentEditorAndDeactivationClearsIt) {
  StatusWindow status({10, 13});
  SetStatusLineWindow(&status);
  EditorWindow& first = Open({"one"}, "FIRST.PAS");
  EXPECT_EQ(CurrentEditor(), &first);
  EditorWindow& second = Open({"two"}, "SECOND.PAS");
  EXPECT_EQ(CurrentEditor(), &second);
  // The status line counts from 1, so the cursor at {0, 0} is shown as 1:1.
  EXPECT_EQ(status.StatusText(), second.FileName() + " - 1:1 ");

  mdi_.Activate(first);
  EXPECT_EQ(CurrentEditor(), &first);
  EXPECT_EQ(status.StatusText(), first.FileName() + " - 1:1 ");

  mdi_.DeactivateAll();
  EXPECT_EQ(CurrentEditor(), nullptr);
  EXPECT_EQ(status.StatusText(), "No file open ");
  // The status window is a local that ends with this test, before the fixture's windows do, so its
  // pointer must be withdrawn here.
  SetStatusLineWindow(nullptr);
}

TEST_F(EditorWindowTest, AClosedCurrentWindowLeavesNoCurrentEditor) {
  EditorWindow& window = Open({"one"});
  ASSERT_EQ(CurrentEditor(), &window);
  // Closing the active window must clear the current editor, or CurrentEditor would keep a pointer
  // to a destroyed window.
  mdi_.Close(window);
  EXPECT_EQ(CurrentEditor(), nullptr);
}

TEST_F(EditorWindowTest, TheCaretIsACellSizedBlockAtTheCursorCell) {
  EditorWindow& window = Open(NumberedLines(3));
  window.MoveCursorTo(4, 2);
  const test::CaretState& caret = view(window).Caret();
  EXPECT_TRUE(view(window).CaretShown());
  EXPECT_EQ(caret.Width, W);
  EXPECT_EQ(caret.Height, H);
  EXPECT_EQ(caret.X, 4 * W);
  EXPECT_EQ(caret.Y, 2 * H);
}

TEST_F(EditorWindowTest, AMoveBeyondTheRightEdgeScrollsSoTheColumnIsTwoCellsFromIt) {
  EditorWindow& window = Open({std::string(200, 'a'), "b"});
  window.MoveCursorTo(120, 0);
  // x = 120 * W - (client width - 2 * W), the requested column two cells from the edge.
  EXPECT_EQ(window.GetScroller().Position(ScrollAxis::Horizontal), 120 * W - (80 * W - 2 * W));
  EXPECT_TRUE(window.IsCursorVisible());
  EXPECT_EQ(view(window).Caret().X, 78 * W);
  // A vertical move that stays visible keeps the horizontal position; leaving the line
  // within the window does too.
  window.MoveCursorTo(120, 1);
  EXPECT_EQ(Cursor(window), (TextPosition{120, 1}));
  EXPECT_EQ(window.GetScroller().Position(ScrollAxis::Horizontal), 42 * W);
}

TEST_F(EditorWindowTest, RangesFollowTheTextAndTheClient) {
  EditorWindow& window = Open(NumberedLines(40));
  window.MoveCursorTo(0, 0);
  const test::ScrollBarState& vertical = view(window).Bar(ScrollAxis::Vertical);
  EXPECT_EQ(vertical.Range, 41 * H - 10 * H);
  EXPECT_EQ(vertical.LineStep, H);
  EXPECT_EQ(vertical.PageStep, 10 * H);
  // "line 39" is 7 characters: narrower than the client, so nothing scrolls sideways.
  EXPECT_EQ(view(window).Bar(ScrollAxis::Horizontal).Range, 0);
  EXPECT_EQ(view(window).Bar(ScrollAxis::Horizontal).PageStep, 80 * W);
}

TEST_F(EditorWindowTest, ScrollBarActionsMoveByStepsWithinTheRangeAndTheThumbOnlyWhenReleased) {
  EditorWindow& window = Open(NumberedLines(40));
  window.MoveCursorTo(0, 0);
  window.ScrollBarAction(ScrollAxis::Vertical, ScrollAction::LineForward, 0);
  EXPECT_EQ(FirstVisibleLine(window), 1);
  EXPECT_EQ(window.TopLeft().Line, 1);
  window.ScrollBarAction(ScrollAxis::Vertical, ScrollAction::PageForward, 0);
  EXPECT_EQ(FirstVisibleLine(window), 11);
  window.ScrollBarAction(ScrollAxis::Vertical, ScrollAction::ThumbTrack, 5 * H);
  EXPECT_EQ(FirstVisibleLine(window), 11);
  window.ScrollBarAction(ScrollAxis::Vertical, ScrollAction::ThumbPosition, 5 * H);
  EXPECT_EQ(FirstVisibleLine(window), 5);
  // A position far past the end is cut to the range, 31 lines or 496 pixels.
  window.ScrollBarAction(ScrollAxis::Vertical, ScrollAction::ThumbPosition, 100000);
  EXPECT_EQ(window.GetScroller().Position(ScrollAxis::Vertical), 31 * H);
  window.ScrollBarAction(ScrollAxis::Vertical, ScrollAction::LineBack, 0);
  window.ScrollBarAction(ScrollAxis::Vertical, ScrollAction::ToStart, 0);
  EXPECT_EQ(FirstVisibleLine(window), 0);
}

// Adds nothing to the fixture; it only groups the paint tests under a suite name of their own.
class EditorPaintTest : public EditorWindowTest {};

TEST_F(EditorPaintTest, RowsOutsideThePaintRectangleAreSkipped) {
  EditorWindow& window = Open(NumberedLines(40));
  test::RecordingPaintSurface surface;
  window.Paint(surface, {0, 3 * H, 80 * W, 4 * H});
  // Rows 2 (its bottom touches the top), 3 and 4 (its top touches the bottom).
  EXPECT_EQ(surface.RowsDrawn(), (std::vector<int>{2 * H, 3 * H, 4 * H}));
  ASSERT_FALSE(surface.texts.empty());
  EXPECT_EQ(surface.texts[1].Text, "line 3");
}

TEST_F(EditorPaintTest, TheSelectionsFirstAndLastLinesAreDrawnCharacterByCharacter) {
  EditorWindow& window = Open({"abcd", "efgh", "ijkl", "mnop"});
  window.Document().SelStart = {2, 0};
  // The selection runs from the c of "abcd" through the j of "ijkl", both included.
  window.Document().SelEnd = {1, 2};
  test::RecordingPaintSurface surface;
  window.Paint(surface, {0, 0, 80 * W, 10 * H});
  const Color sel = test::MemoryWindowSystem::HighlightColor;
  const Color back = test::MemoryWindowSystem::WindowColor;
  std::vector<std::string> pieces;
  std::string selected;
  for (const test::DrawnText& t : surface.texts) {
    pieces.push_back(t.Text);
    if (t.Background == sel) selected += t.Text;
  }
  // The two end lines hold selected and plain characters and are split into single ones. "efgh" is
  // selected as a whole and "mnop" not at all, so each is drawn in one piece.
  EXPECT_EQ(pieces,
            (std::vector<std::string>{"a", "b", "c", "d", "efgh", "i", "j", "k", "l", "mnop"}));
  EXPECT_EQ(selected, "cdefghij");
  EXPECT_EQ(surface.texts[0].Background, back);
  EXPECT_EQ(surface.texts[1].X, W);  // characters advance by a cell
}

TEST_F(EditorPaintTest, ClearedSelectionDrawsNormallyAndTextStartsAtTheScrollOffset) {
  EditorWindow& window = Open({std::string(200, 'a'), "", "b"});
  // Column 100 is beyond the 80 visible ones, so the view scrolls to 800 - 624 = 176 pixels, and
  // each line's text then starts at X = -176.
  window.MoveCursorTo(100, 0);
  // Set by hand so that the last check can show that Paint resets it.
  window.Document().RepaintAll = true;
  test::RecordingPaintSurface surface;
  window.Paint(surface, {0, 0, 80 * W, 10 * H});
  for (const test::DrawnText& t : surface.texts)
    EXPECT_EQ(t.Background, test::MemoryWindowSystem::WindowColor);
  ASSERT_FALSE(surface.texts.empty());
  EXPECT_EQ(surface.texts.back().Text, "b");  // the empty line draws nothing
  EXPECT_EQ(surface.texts.back().X, -window.GetScroller().Position(ScrollAxis::Horizontal));
  EXPECT_FALSE(window.Document().RepaintAll);
}

TEST_F(EditorWindowTest, ReloadDocumentReadsTheFileAgainAndRepaintsAll) {
  EditorWindow& window = Open({"old"});
  // Makes the document differ from its file, so that the reload has an edit to discard and a
  // Modified mark to clear.
  window.CharInput('x');
  // Replaces the file while the window is open on it; the window still holds the old text until
  // ReloadDocument.
  directory_.Write("A.PAS", "new one\r\nsecond\r\n");
  view(window).ClearInvalidations();
  window.ReloadDocument();
  EXPECT_EQ(window.Document().LineCount(), 2);
  EXPECT_EQ(window.Document().GetLine(0), "new one");
  EXPECT_FALSE(window.Document().Modified);
  EXPECT_TRUE(view(window).WholeClientInvalidated());
}

}  // namespace
}  // namespace tolmar
