// Sets of token codes: membership over the whole range of a code, and their combinations.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "lexer/TokenSet.h"

namespace tolmar {
namespace {

// Every value a TokenCode can take, tested against the members it should have.
void ExpectMembers(const TokenSet& set, const std::vector<int>& members) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const bool member = std::find(members.begin(), members.end(), code) != members.end();
    EXPECT_EQ(set.Contains(static_cast<TokenCode>(code)), member);
  }
}

TEST(TokenSetTest, HoldsExactlyTheCodesAddedBelowItsCapacity) {
  struct Row {
    const char* name;
    std::vector<int> added;
    std::vector<int> members;
  } rows[] = {
      {"empty", {}, {}},
      {"the ends of the range and the edges of its words", {0, 63, 64, 111}, {0, 63, 64, 111}},
      {"codes from the capacity on are left out", {110, 112, 127, 128, 200, 255}, {110}},
      {"a code added twice is one member", {5, 5}, {5}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TokenSet set;
    for (int code : row.added) set.Add(static_cast<TokenCode>(code));
    ExpectMembers(set, row.members);
  }
}

TEST(TokenSetTest, RemoveRangeAndUnionChangeOnlyTheirCodes) {
  TokenSet set{1, 2, 70};
  set.Remove(2);
  set.Remove(200);  // never a member: nothing changes
  ExpectMembers(set, {1, 70});

  TokenSet range;
  range.AddRange(62, 66);
  ExpectMembers(range, {62, 63, 64, 65, 66});

  const TokenSet both = set + range;
  ExpectMembers(both, {1, 62, 63, 64, 65, 66, 70});
  EXPECT_EQ(both, (TokenSet{1, 62, 63, 64, 65, 66, 70}));
  EXPECT_FALSE(both == set);
  set += range;
  EXPECT_EQ(set, both);
}

}  // namespace
}  // namespace tolmar
