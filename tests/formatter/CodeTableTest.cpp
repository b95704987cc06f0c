// Token codes as a byte per code: membership over the whole range of a code, made from a
// list of codes or from a token set.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "formatter/CodeTable.h"

namespace tolmar {
namespace {

TEST(CodeTableTest, HoldsExactlyItsCodesOverTheWholeRange) {
  struct Row {
    const char* name;
    CodeTable table;
    std::vector<int> members;
  };
  TokenSet set;
  for (int code : {0, 63, 64, 111, 112, 255}) set.Add(static_cast<TokenCode>(code));
  const Row rows[] = {
      {"empty list", CodeTable{}, {}},
      {"a list, codes from a token set's capacity on too",
       CodeTable{0, 111, 112, 255, 5, 5},
       {0, 5, 111, 112, 255}},
      {"a token set's members (it holds none from its capacity on)",
       CodeTable{set},
       {0, 63, 64, 111}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (int code = 0; code < 256; ++code) {
      SCOPED_TRACE(code);
      const bool member =
          std::find(row.members.begin(), row.members.end(), code) != row.members.end();
      EXPECT_EQ(row.table.Contains(static_cast<TokenCode>(code)), member);
    }
  }
}

}  // namespace
}  // namespace tolmar
