// The pending output line: its marks are where the pieces began and where align marks were
// set, and a clear leaves no mark anywhere, however the line was built.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formatter/PendingOutputLine.h"

namespace tolmar {
namespace {

// Whether every mark of every index is clear.
bool EveryMarkClear(const PendingOutputLine& line) {
  // Runs over the whole capacity and not just the length, since marks can stand beyond the last
  // character.
  for (int i = 0; i < PendingOutputLine::Capacity; ++i) {
    if (line.BreakMarkAt(i) != 0 || line.AlignMarkAt(i) != AlignNone) return false;
  }
  return true;
}

// The pieces begin at 0, 2, 3 and 3: the empty piece marks index 3 without adding text, and ":="
// then begins at the same index. The align mark at 4 is set while the line has only three
// characters and must survive the append that later covers it; the one at 5 stands just past the
// text.
TEST(PendingOutputLineTest, PiecesMarkWhereTheyBeganAndAlignMarksWhereSet) {
  PendingOutputLine line;
  line.Append("ab");
  line.Append(' ');
  line.MarkAlign(4, AlignColumn);
  line.Append("");
  line.Append(":=");
  line.MarkAlign(5, AlignPreferred);
  EXPECT_EQ(line.View(), "ab :=");
  const std::vector<int> breaks = {1, 0, 1, 1, 0, 0};
  for (int i = 0; i < static_cast<int>(breaks.size()); ++i) {
    EXPECT_EQ(line.BreakMarkAt(i), breaks[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(line.AlignMarkAt(4), AlignColumn);
  EXPECT_EQ(line.AlignMarkAt(5), AlignPreferred);
  EXPECT_EQ(line.AlignMarkAt(3), AlignNone);
}

TEST(PendingOutputLineTest, APieceWithItsBlankIsThePieceAndThenTheBlank) {
  // Pieces of every copy's size class (none, one byte, short, beyond the inline copies), and
  // one that leaves the blank the line's last character.
  const std::vector<std::string> pieces = {"",
                                           "x",
                                           "abc",
                                           std::string(20, 'w'),
                                           std::string(40, 'v'),
                                           std::string(PendingOutputLine::Capacity - 4, 'u')};
  // The longest piece makes 2 + (Capacity - 4) + 1 = Capacity - 1 characters, the same length as
  // the full line in the clear test.
  for (const std::string& piece : pieces) {
    SCOPED_TRACE(piece.size());
    PendingOutputLine together;
    PendingOutputLine apart;
    for (PendingOutputLine* line : {&together, &apart}) line->Append("ab");
    ASSERT_TRUE(together.Fits(static_cast<int>(piece.size()) + 1));
    together.AppendWithBlank(piece);
    apart.Append(piece);
    apart.Append(' ');
    EXPECT_EQ(together.View(), apart.View());
    // Compared over the whole capacity, so a stray mark beyond the text is caught too. With the
    // empty piece, both the piece and the blank begin at index 2.
    for (int i = 0; i < PendingOutputLine::Capacity; ++i) {
      ASSERT_EQ(together.BreakMarkAt(i), apart.BreakMarkAt(i)) << i;
    }
    together.Clear();
    EXPECT_TRUE(EveryMarkClear(together));
  }
}

// Each case leaves marks in a place that the final length alone may not reveal, then expects Clear
// to remove them all.
TEST(PendingOutputLineTest, ClearLeavesNoMarkAnywhere) {
  struct Case {
    std::string Name;
    // Returns nothing because the fatal assertions used inside some builders require a void
    // function.
    std::function<void(PendingOutputLine&)> Build;
  };
  const std::string seventy(70, 'x');
  const std::vector<Case> cases = {
      {"ShortLine", [](PendingOutputLine& l) { l.Append("abc"); }},
      {"LineLongerThanUsual",
       [](PendingOutputLine& l) {
         for (int i = 0; i < 100; ++i) l.Append(i % 2 == 0 ? 'a' : ' ');
       }},
      {"AlignMarkFarBeyondTheLine",
       [](PendingOutputLine& l) {
         l.Append("abc");
         // The line is three characters long here, so clearing only as far as the text would leave
         // this mark behind.
         l.MarkAlign(1500, AlignColumn);
       }},
      {"TrimmedBlanksBeyondTheUsualLine",
       [&seventy](PendingOutputLine& l) {
         l.Append(seventy);
         for (int i = 0; i < 10; ++i) l.Append(' ');
         // The ten blanks are separate pieces at 70 to 79. Trimming shortens the line to 70, so
         // the assertion first proves that a mark existed beyond the length Clear will later see.
         ASSERT_EQ(l.BreakMarkAt(79), 1);
         l.TrimTrailingBlanks();
         ASSERT_EQ(l.Length(), 70);
       }},
      {"EmptyPieceAtTheEnd",
       [&seventy](PendingOutputLine& l) {
         l.Append(seventy);
         l.Append("");
         // An empty piece at the end puts its mark at index 70, one past the last character.
         ASSERT_EQ(l.BreakMarkAt(70), 1);
       }},
      {"FullLine",
       [](PendingOutputLine& l) {
         for (int i = 0; i < PendingOutputLine::Capacity - 1; ++i) l.Append('y');
         // The last valid index, one past the text of a full line.
         l.MarkAlign(PendingOutputLine::Capacity - 1, AlignPreferred);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PendingOutputLine line;
    c.Build(line);
    line.Clear();
    EXPECT_TRUE(line.Empty());
    EXPECT_TRUE(EveryMarkClear(line));
  }
}

}  // namespace
}  // namespace tolmar
