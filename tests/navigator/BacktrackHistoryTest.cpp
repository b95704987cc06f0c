// The backtrack history: pushes, the eight-slot limit, backtracking and the indicator.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/StringHelpers.h"
#include "navigator/BacktrackHistory.h"
#include "platform/HistoryWindows.h"

namespace tolmar {
namespace {

// Editor windows by file name, each with its document's cursor, one of them current.
class FakeWindows : public HistoryWindows {
 public:
  // Recorded only by a successful FocusEditorAt, so the size of visits is the number of jumps that
  // really reached a window.
  struct Visit {
    std::string fileName;
    TextPosition position;
  };

  // The key is upper-cased while current keeps the given spelling. Opening a name that is already
  // there overwrites its cursor, and the tests use this to move the cursor within a window.
  void Open(const std::string& name, TextPosition cursor) {
    cursors[UpperCased(name)] = cursor;
    current = name;
  }
  // The map entry is found in any case, but current is compared letter by letter, so a test closes
  // a window under the spelling it opened it with.
  void Close(const std::string& name) {
    cursors.erase(UpperCased(name));
    if (current == name) current.clear();
  }

  // Without a current window both output arguments stay untouched and the result is false.
  bool CurrentEditorPosition(std::string& fileName, TextPosition& cursor) override {
    if (current.empty()) return false;
    fileName = current;
    cursor = cursors[UpperCased(current)];
    return true;
  }
  // Takes column before line, the same order as TextPosition. A failed call changes neither
  // current nor visits, which lets a test tell a dropped entry from a visited one.
  bool FocusEditorAt(const std::string& fileName, std::int16_t column, std::int16_t line) override {
    auto found = cursors.find(UpperCased(fileName));
    if (found == cursors.end()) return false;
    current = fileName;
    found->second = TextPosition{column, line};
    visits.push_back({fileName, found->second});
    return true;
  }

  std::map<std::string, TextPosition> cursors;
  std::string current;
  std::vector<Visit> visits;
};

class BacktrackHistoryTest : public ::testing::Test {
 protected:
  // The history is not part of the fixture and outlives a single test, so it is emptied before the
  // windows are set.
  void SetUp() override {
    ClearHistory();
    SetHistoryWindows(&windows_);
  }
  // windows_ is destroyed with the fixture, so its pointer is taken out of the history first.
  void TearDown() override {
    SetHistoryWindows(nullptr);
    ClearHistory();
  }

  // A definition search that starts at cursor in file and then jumps elsewhere.
  void SearchFrom(const std::string& file, TextPosition cursor) {
    windows_.Open(file, cursor);
    PushHistory();
    // Moving the cursor away makes sure that a starting point seen again later came from the
    // history and not from the fake's own leftover cursor.
    windows_.cursors[UpperCased(file)] = TextPosition{0, 99};  // the jump
  }

  FakeWindows windows_;
};

TEST_F(BacktrackHistoryTest, EmptyHistoryDoesNothingAndShowsNothing) {
  windows_.Open("A.PAS", {3, 4});
  EXPECT_EQ(HistoryIndicator(), "");
  BacktrackStep();
  EXPECT_TRUE(windows_.visits.empty());
  EXPECT_EQ(HistoryIndicator(), "");
}

TEST_F(BacktrackHistoryTest, NinePushesKeepTheLastEight) {
  for (int i = 1; i <= 9; ++i) {
    SearchFrom("F" + NumberToText(i) + ".PAS",
               TextPosition{static_cast<std::int16_t>(i), static_cast<std::int16_t>(10 * i)});
  }
  EXPECT_EQ(HistoryIndicator(), "Back <<<<<<<<");
  // "Back " takes 5 characters and each of the eight entries adds one mark, 5 + 8 = 13.
  EXPECT_EQ(HistoryIndicator().size(), 13u);
  // Slots count from 1 at the newest entry; with F1.PAS pushed out, slot 8 holds F2.PAS.
  EXPECT_EQ(HistorySlot(1).FileName, "F9.PAS");
  EXPECT_EQ(HistorySlot(8).FileName, "F2.PAS");

  // Backtracking visits the starting points newest first; the first push is gone.
  for (int i = 9; i >= 2; --i) {
    SCOPED_TRACE(i);
    BacktrackStep();
    ASSERT_FALSE(windows_.visits.empty());
    EXPECT_EQ(windows_.visits.back().fileName, "F" + NumberToText(i) + ".PAS");
    EXPECT_EQ(windows_.visits.back().position,
              (TextPosition{static_cast<std::int16_t>(i), static_cast<std::int16_t>(10 * i)}));
    EXPECT_EQ(windows_.current, "F" + NumberToText(i) + ".PAS");
    // After the visit to file i the entries for files 2 to i - 1 are left, so i - 2 marks: seven
    // for i = 9, one for i = 3. With none left the word "Back" goes too.
    EXPECT_EQ(HistoryIndicator(), i == 2 ? "" : "Back " + std::string(i - 2, '<'));
  }
  // A ninth step meets an empty history, so the count stays at the eight visits of the loop.
  BacktrackStep();
  EXPECT_EQ(windows_.visits.size(), 8u);
}

TEST_F(BacktrackHistoryTest, FailedSearchLeavesHistoryAndCursorAsBefore) {
  SearchFrom("A.PAS", {1, 2});
  SearchFrom("B.PAS", {3, 4});
  windows_.Open("C.PAS", {5, 6});
  // Reopening B.PAS makes it current at {7, 8}, which differs from its pushed {3, 4}, so the
  // checks can tell the two entries for the same file apart.
  windows_.Open("B.PAS", {7, 8});
  const std::string before = HistoryIndicator();

  // The search pushes, finds nothing and takes its entry back.
  PushHistory();
  windows_.Open("C.PAS", {0, 0});  // the search looked at another window on the way
  BacktrackStep();

  // The push added a third mark and the step removed it, so the indicator is back at two marks.
  EXPECT_EQ(HistoryIndicator(), before);
  EXPECT_EQ(windows_.current, "B.PAS");
  EXPECT_EQ(windows_.cursors["B.PAS"], (TextPosition{7, 8}));
  EXPECT_EQ(HistorySlot(1).FileName, "B.PAS");
  EXPECT_EQ(HistorySlot(1).Position, (TextPosition{3, 4}));
  EXPECT_EQ(HistorySlot(2).FileName, "A.PAS");
  // An empty third slot shows that the shift made by the temporary push was undone as well.
  EXPECT_EQ(HistorySlot(3).FileName, "");
}

TEST_F(BacktrackHistoryTest, EntryOfAClosedWindowIsDroppedWithoutMovingAnything) {
  SearchFrom("A.PAS", {1, 2});
  SearchFrom("GONE.PAS", {3, 4});
  windows_.Close("GONE.PAS");
  // Closing GONE.PAS left no current window; A.PAS gets a cursor other than its pushed {1, 2}, so
  // an unwanted jump would show.
  windows_.Open("A.PAS", {9, 9});
  BacktrackStep();
  EXPECT_TRUE(windows_.visits.empty());
  EXPECT_EQ(windows_.current, "A.PAS");
  // The entry for GONE.PAS is used up even though its window could not be focused, so the next
  // step reaches A.PAS.
  EXPECT_EQ(HistoryIndicator(), "Back <");
  BacktrackStep();
  ASSERT_EQ(windows_.visits.size(), 1u);
  EXPECT_EQ(windows_.visits[0].position, (TextPosition{1, 2}));
}

TEST_F(BacktrackHistoryTest, WindowsAreFoundByNameIgnoringCase) {
  SearchFrom("src/Unit.pas", {4, 5});
  windows_.Close("src/Unit.pas");
  // Both spellings give the same upper-cased key, and the cursor starts at {0, 0}, so {4, 5} can
  // only come from the pushed entry.
  windows_.Open("SRC/UNIT.PAS", {0, 0});
  BacktrackStep();
  ASSERT_EQ(windows_.visits.size(), 1u);
  EXPECT_EQ(windows_.cursors["SRC/UNIT.PAS"], (TextPosition{4, 5}));
}

TEST_F(BacktrackHistoryTest, PushWithoutACurrentEditorPushesNothing) {
  SearchFrom("A.PAS", {1, 2});
  // CurrentEditorPosition now returns false, so the push has no position to store and the one
  // entry for A.PAS remains.
  windows_.current.clear();
  PushHistory();
  EXPECT_EQ(HistoryIndicator(), "Back <");
  SetHistoryWindows(nullptr);
  PushHistory();
  BacktrackStep();  // no windows: the entry is dropped
  EXPECT_EQ(HistoryIndicator(), "");
}

TEST_F(BacktrackHistoryTest, PopShiftsNewerAndFreesTheOldestSlot) {
  // Eight pushes fill all slots, with F8 in slot 1 and F1 in slot 8. The pop discards F8, so F7
  // moves up to slot 1 and F1 to slot 7.
  for (int i = 1; i <= 8; ++i) SearchFrom("F" + NumberToText(i), {0, 0});
  PopHistory();
  EXPECT_EQ(HistorySlot(1).FileName, "F7");
  EXPECT_EQ(HistorySlot(7).FileName, "F1");
  EXPECT_EQ(HistorySlot(8).FileName, "");
  EXPECT_EQ(HistoryIndicator(), "Back <<<<<<<");
  ClearHistory();
  EXPECT_EQ(HistoryIndicator(), "");
  EXPECT_EQ(HistorySlot(1).FileName, "");
}

TEST_F(BacktrackHistoryTest, LongFileNamesAreKeptWholeSoThatTheirWindowIsFound) {
  // 1 + 300 + 4 = 305 characters. A name cut short on the way into the history would give another
  // key, and FocusEditorAt would not find the window.
  const std::string name = "/" + std::string(300, 'n') + ".pas";
  SearchFrom(name, {3, 7});
  EXPECT_EQ(HistorySlot(1).FileName, name);
  BacktrackStep();
  ASSERT_EQ(windows_.visits.size(), 1u);
  EXPECT_EQ(windows_.visits[0].fileName, name);
  EXPECT_EQ(windows_.cursors[UpperCased(name)], (TextPosition{3, 7}));
}

}  // namespace
}  // namespace tolmar
