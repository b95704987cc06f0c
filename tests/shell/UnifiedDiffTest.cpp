// The unified diff of check mode: exact hunks for small cases, and for many random texts a
// diff that turns the old lines into the new ones with the fewest changed lines.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "shell/UnifiedDiff.h"

namespace tolmar {
namespace {

using Lines = std::vector<std::string>;

TEST(UnifiedDiffTest, SmallTexts) {
  struct Case {
    const char* name;
    Lines oldLines;
    Lines newLines;
    std::string expected;
  };
  const Case cases[] = {
      {"equal texts give nothing", {"a", "b"}, {"a", "b"}, ""},
      {"both empty", {}, {}, ""},
      {"one line changed",
       {"a", "b", "c"},
       {"a", "B", "c"},
       "--- old\n+++ new\n@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n"},
      {"into an empty file", {}, {"x"}, "--- old\n+++ new\n@@ -0,0 +1,1 @@\n+x\n"},
      {"everything removed", {"x", "y"}, {}, "--- old\n+++ new\n@@ -1,2 +0,0 @@\n-x\n-y\n"},
      {"context is three lines",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
       {"1", "2", "3", "4", "five", "6", "7", "8", "9"},
       "--- old\n+++ new\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n"},
      {"changes far apart make two hunks",
       {"a", "1", "2", "3", "4", "5", "6", "7", "8", "z"},
       {"A", "1", "2", "3", "4", "5", "6", "7", "8", "Z"},
       "--- old\n+++ new\n@@ -1,4 +1,4 @@\n-a\n+A\n 1\n 2\n 3\n@@ -7,4 +7,4 @@\n 6\n 7\n 8\n"
       "-z\n+Z\n"},
      {"changes six lines apart share one hunk",
       {"a", "1", "2", "3", "4", "5", "6", "z"},
       {"A", "1", "2", "3", "4", "5", "6", "Z"},
       "--- old\n+++ new\n@@ -1,8 +1,8 @@\n-a\n+A\n 1\n 2\n 3\n 4\n 5\n 6\n-z\n+Z\n"},
      {"an inserted line",
       {"a", "c"},
       {"a", "b", "c"},
       "--- old\n+++ new\n@@ -1,2 +1,3 @@\n a\n+b\n c\n"},
      // As a reformat splits a declaration: the old line first, then what replaces it.
      {"a changed run lists its removed lines before its added ones",
       {"program P;", "var x: integer;", "begin"},
       {"program P;", "", "var", "  x: integer;", "", "(*-*)", "begin"},
       "--- old\n+++ new\n@@ -1,3 +1,7 @@\n program P;\n-var x: integer;\n+\n+var\n"
       "+  x: integer;\n+\n+(*-*)\n begin\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UnifiedDiff(c.oldLines, c.newLines, "old", "new"), c.expected);
  }
}

// Lines with their ends, as check mode gives them: each marked line ends as it did in its
// own text, so that patch applies the diff to the old bytes.
TEST(UnifiedDiffTest, LinesKeepTheirEnds) {
  struct Case {
    const char* name;
    std::string oldText;
    std::string newText;
    std::string expected;
  };
  const Case cases[] = {
      {"CR LF on both sides", "a\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\n",
       "--- old\n+++ new\n@@ -1,3 +1,3 @@\n a\r\n-b\r\n+B\r\n c\r\n"},
      {"an LF source and a CR LF result", "a\nb\nc\n", "a\r\nB\r\nc\r\n",
       "--- old\n+++ new\n@@ -1,3 +1,3 @@\n a\n-b\n+B\r\n c\n"},
      {"line ends alone are no difference", "a\nb\n", "a\r\nb\r\n", ""},
      {"a lone CR is written as LF", "a\rb\r", "a\r\nB\r\n",
       "--- old\n+++ new\n@@ -1,2 +1,2 @@\n a\n-b\n+B\r\n"},
      {"a removed last line without its end", "a\r\nb", "a\r\nB\r\n",
       "--- old\n+++ new\n@@ -1,2 +1,2 @@\n a\r\n-b\n\\ No newline at end of file\n+B\r\n"},
      {"a kept last line without its end", "a\r\nb", "A\r\nb\r\n",
       "--- old\n+++ new\n@@ -1,2 +1,2 @@\n-a\r\n+A\r\n b\n\\ No newline at end of file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UnifiedDiff(SplitTextLinesWithEnds(c.oldText), SplitTextLinesWithEnds(c.newText),
                          "old", "new"),
              c.expected);
  }
}

// Applies a diff made by UnifiedDiff to oldLines; counts the lines it removes and adds.
Lines Apply(const Lines& oldLines, const std::string& diff, int& changed) {
  std::istringstream in(diff);
  std::string line;
  Lines result;
  std::size_t at = 0;  // next old line not yet copied
  changed = 0;
  while (std::getline(in, line)) {
    if (line.rfind("---", 0) == 0 || line.rfind("+++", 0) == 0) continue;
    if (line.rfind("@@", 0) == 0) {
      std::size_t start = std::stoul(line.substr(4));
      const std::size_t count = std::stoul(line.substr(line.find(',') + 1));
      if (count > 0) --start;
      while (at < start) result.push_back(oldLines[at++]);
      continue;
    }
    const std::string text = line.substr(1);
    if (line[0] == ' ') {
      EXPECT_EQ(oldLines.at(at), text);
      result.push_back(oldLines[at++]);
    } else if (line[0] == '-') {
      EXPECT_EQ(oldLines.at(at), text);
      ++at, ++changed;
    } else {
      result.push_back(text);
      ++changed;
    }
  }
  while (at < oldLines.size()) result.push_back(oldLines[at++]);
  return result;
}

// Lines removed plus lines added in a shortest edit, by the textbook table.
int ShortestEdit(const Lines& a, const Lines& b) {
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      common[i][j] =
          a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  return static_cast<int>(a.size() + b.size()) - 2 * common[0][0];
}

TEST(UnifiedDiffTest, RandomTextsGetAShortestDiffThatApplies) {
  std::mt19937 random(17);
  for (int round = 0; round < 2000; ++round) {
    auto make = [&random] {
      Lines lines(random() % 14);
      for (std::string& line : lines) line = std::string(1, static_cast<char>('a' + random() % 3));
      return lines;
    };
    const Lines oldLines = make();
    const Lines newLines = make();
    SCOPED_TRACE(round);
    const std::string diff = UnifiedDiff(oldLines, newLines, "old", "new");
    int changed = 0;
    EXPECT_EQ(Apply(oldLines, diff, changed), newLines);
    EXPECT_EQ(changed, ShortestEdit(oldLines, newLines));
    EXPECT_EQ(diff.empty(), oldLines == newLines);
    EXPECT_EQ(diff.find("\n+a\n-"), std::string::npos);  // no removal after an addition
    EXPECT_EQ(diff.find("\n+b\n-"), std::string::npos);
    EXPECT_EQ(diff.find("\n+c\n-"), std::string::npos);
  }
}

}  // namespace
}  // namespace tolmar
