// Every formatter fixture reformats, with the default style, to its expected output and
// keeps the source's token stream.
#include <gtest/gtest.h>

#include "support/FormatHelper.h"
#include "support/TokenStream.h"

namespace tolmar::test {
namespace {

class ParserFixturesTest : public ::testing::TestWithParam<std::string> {
 protected:
  FormatHelper helper;
};

TEST_P(ParserFixturesTest, ReformatsToExpectedOutput) {
  const FormatResult result = helper.FormatFixture(GetParam());
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  EXPECT_TRUE(SameLines(FixtureLines(GetParam() + ".out"), result.Lines));
}

TEST_P(ParserFixturesTest, KeepsEveryToken) {
  const FormatResult result = helper.FormatFixture(GetParam());
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  EXPECT_TRUE(SameTokens(FixtureLines(GetParam() + ".pas"), result.Lines));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ParserFixturesTest, ::testing::ValuesIn(FormatterFixtureNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tolmar::test
