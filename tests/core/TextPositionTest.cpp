// The one order of text positions (line first, then column) and the named comparisons.
#include <gtest/gtest.h>

#include <compare>

#include "core/TextPosition.h"
#include "core/TextPositionOrder.h"

namespace tolmar {
namespace {

// Checks that positions sort by line and that the column decides only within one line. Each row
// states one expected ordering, and the three-way operator and five named comparisons must all
// agree with it, so they cannot drift apart. PosBetween is checked separately below.
TEST(TextPositionTest, OrderedByLineThenColumn) {
  struct Row {
    const char* name;
    TextPosition p;
    TextPosition q;
    std::strong_ordering expected;
  };
  const Row rows[] = {
      {"same place", {4, 2}, {4, 2}, std::strong_ordering::equal},
      {"earlier column, same line", {3, 2}, {4, 2}, std::strong_ordering::less},
      {"later column on an earlier line", {90, 1}, {4, 2}, std::strong_ordering::less},
      {"earlier column on a later line", {0, 3}, {4, 2}, std::strong_ordering::greater},
      {"negative line before every line", {-1, -1}, {0, 0}, std::strong_ordering::less},
      {"the open scope end after everything",
       {32767, 32767},
       {32766, 32767},
       std::strong_ordering::greater},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.p <=> row.q, row.expected);
    EXPECT_EQ(PosLess(row.p, row.q), row.expected == std::strong_ordering::less);
    EXPECT_EQ(PosEqual(row.p, row.q), row.expected == std::strong_ordering::equal);
    EXPECT_EQ(PosGreater(row.p, row.q), row.expected == std::strong_ordering::greater);
    EXPECT_EQ(PosLessOrEqual(row.p, row.q), row.expected != std::strong_ordering::greater);
    EXPECT_EQ(PosGreaterOrEqual(row.p, row.q), row.expected != std::strong_ordering::less);
  }
  // The middle argument is the one tested, against the first and third as bounds; both bounds are
  // included, as the next line shows.
  EXPECT_TRUE(PosBetween({0, 1}, {5, 1}, {0, 2}));
  EXPECT_TRUE(PosBetween({5, 1}, {5, 1}, {5, 1}));
  EXPECT_FALSE(PosBetween({0, 2}, {5, 1}, {0, 3}));
}

}  // namespace
}  // namespace tolmar
