// A table row for layout tests: a style change, a source and the whole expected output.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FormatHelper.h"
#include "TokenStream.h"

namespace tolmar::test {

struct LayoutCase {
  const char* name;
  std::function<void(StyleSettings&)> style;  // applied to the default style; may be empty
  std::vector<std::string> source;
  std::vector<std::string> expected;
};

// Formats each case with a fresh helper and checks the output and its token stream.
inline void CheckLayouts(const std::vector<LayoutCase>& cases) {
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    FormatHelper helper;
    if (c.style) c.style(helper.Settings());
    const FormatResult result = helper.Format(c.source);
    ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
    EXPECT_TRUE(SameLines(c.expected, result.Lines));
    EXPECT_TRUE(SameTokens(c.source, result.Lines));
  }
}

// Most layout cases leave out break lines to stay short.
inline void NoBreakLines(StyleSettings& style) {
  style.BreakLine = 0;
}

}  // namespace tolmar::test
