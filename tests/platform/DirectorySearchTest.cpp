// Directory search: patterns with * and ? ignoring case, name order, what is listed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include "platform/DirectorySearch.h"
#include "platform/FileEntry.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::CurrentDirectoryScope;
using test::TempDirectory;

// Runs DirectorySearch over a small tree that the fixture builds afresh for each test, and checks
// the pattern matcher by itself on plain strings. A search is started with First and moved on with
// Next; Current is read only after one of them has returned true. This helper wraps that loop and
// gathers the bare names, so most tests compare whole lists, order included. The tests that need
// other fields of a record drive the search themselves.
std::vector<std::string> Names(const std::string& pattern, bool includeDirectories = false) {
  std::vector<std::string> names;
  DirectorySearch search;
  for (bool found = search.First(pattern, includeDirectories); found; found = search.Next()) {
    names.push_back(search.Current().Name);
  }
  return names;
}

TEST(MatchesPatternTest, StarAndQuestionMarkIgnoringCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // The pattern has to cover the whole name, so "*.pa" does not match x.pas. A star may have to
  // give up its first fit: in abcbc against "a*bc" the first bc leaves text over, so the star
  // takes it and the second bc ends the match. A closing ".*" also accepts a name without a dot,
  // as README shows.
  const std::vector<Case> cases = {
      {"UNIT1.PAS", "*.pas", true},
      {"unit1.pas", "UNIT?.PAS", true},
      {"unit12.pas", "unit?.pas", false},
      {"unit.pas", "unit?.pas", false},
      {"a.pas", "*.PAS", true},
      {"a.pas.bak", "*.pas", false},
      {"abc", "a*c", true},
      {"ac", "a*c", true},
      {"ab", "a*c", false},
      {"abcbc", "a*bc", true},
      {"", "*", true},
      {"x", "", false},
      {"README", "*.*", true},
      {"a.b", "*.*", true},
      {"README", "READ*.*", true},
      {"x.pas", "*.pa", false},
      {"Tolmar.LOG", "tolmar.log", true},
      {"tolmar.log", "tolmar.lo", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches);
  }
}

class DirectorySearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("src/b.pas", "bb");
    dir.Write("src/A.PAS", "a");
    dir.Write("src/c.Pas", "");
    dir.Write("src/d.txt", "d");
    dir.Write("src/.hidden.pas", "h");
    // A directory whose name fits *.pas, so that a search for files has something to leave out.
    dir.MakeDirectory("src/e.pas");
  }
  TempDirectory dir;
};

TEST_F(DirectorySearchTest, MatchesComeInNameOrderIgnoringCase) {
  EXPECT_EQ(Names(dir.File("src/*.PAS")), (std::vector<std::string>{"A.PAS", "b.pas", "c.Pas"}));
  EXPECT_EQ(Names(dir.File("src/?.*")),
            (std::vector<std::string>{"A.PAS", "b.pas", "c.Pas", "d.txt"}));
}

TEST_F(DirectorySearchTest, DirectoriesOnlyWhenAsked) {
  EXPECT_EQ(Names(dir.File("src/e.*")), std::vector<std::string>{});
  EXPECT_EQ(Names(dir.File("src/e.*"), true), std::vector<std::string>{"e.pas"});
  DirectorySearch search;
  ASSERT_TRUE(search.First(dir.File("src/E.PAS"), true));
  EXPECT_TRUE(search.Current().IsDirectory);
}

TEST_F(DirectorySearchTest, HiddenNamesOnlyForAPatternWithALeadingDot) {
  // The star could take the leading dot, yet the hidden file stays out: the pattern itself must
  // begin with a dot.
  EXPECT_EQ(Names(dir.File("src/*hidden*")), std::vector<std::string>{});
  EXPECT_EQ(Names(dir.File("src/.h*")), std::vector<std::string>{".hidden.pas"});
}

TEST_F(DirectorySearchTest, TheDirectoryPartIsFoundIgnoringCaseAndWithBackslashes) {
  EXPECT_EQ(Names(dir.File("SRC/b.PAS")), std::vector<std::string>{"b.pas"});
  EXPECT_EQ(Names(dir.File("Src\\b*")), std::vector<std::string>{"b.pas"});
}

TEST_F(DirectorySearchTest, PatternWithoutDirectorySearchesTheCurrentDirectory) {
  CurrentDirectoryScope here(dir.File("src"));
  EXPECT_EQ(Names("*.pas"), (std::vector<std::string>{"A.PAS", "b.pas", "c.Pas"}));
}

TEST_F(DirectorySearchTest, NothingMatches) {
  DirectorySearch search;
  EXPECT_FALSE(search.First(dir.File("src/*.inc")));
  EXPECT_FALSE(search.First(dir.File("nodir/*.pas")));
  // Nothing follows the slash, so the pattern is empty, and an empty pattern matches no name.
  EXPECT_FALSE(search.First(dir.File("src/")));
  EXPECT_FALSE(search.First("/B"));
  // Next may be called after a First that found nothing; it returns false again.
  EXPECT_FALSE(search.Next());
}

TEST_F(DirectorySearchTest, RecordsCarrySizeAndStamp) {
  const std::string name = dir.File("src/b.pas");
  utimbuf times{};
  // A fixed time makes the expected stamp independent of when SetUp wrote the file. It is set
  // before First, so the record is built from it.
  times.actime = times.modtime = 1700000000;
  utime(name.c_str(), &times);
  DirectorySearch search;
  ASSERT_TRUE(search.First(name));
  EXPECT_EQ(search.Current().Size, 2);
  EXPECT_EQ(search.Current().Time, PackDosTime(1700000000));
  EXPECT_FALSE(search.Current().IsDirectory);
}

}  // namespace
}  // namespace tolmar
