// Noticing conditional-compilation directives at the start of comments.
#include "lexer/ConditionalCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolmar {
namespace {

TEST(ConditionalCheckTest, OnlyAConditionalDirectiveAtTheStartCounts) {
  struct Case {
    const char* firstLine;
    bool conditional;
  };
  const std::vector<Case> cases = {
      {"{$IFDEF DEBUG}", true},
      {"{$ifndef X}", true},
      {"{$IfOpt N+}", true},
      {"{$IF Defined(X)}", true},
      {"(*$IFDEF X*)", true},
      {"(*$IF Defined(X)*)", true},
      {"{$ifdef", true},  // first line of a comment that goes on
      {"{$I file.inc}", false},
      {"{$i+}", false},
      {"{$ELSE}", false},
      {"{$ENDIF}", false},
      {"{ $ifdef }", false},
      {"(* $IFDEF X *)", false},
      {"{$i", false},
      {"{", false},
      {"", false},
      {"x := '{$IFDEF A}';", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    // The flag outlasts a call, so without this the first conditional row would make the later
    // false rows fail.
    ClearConditionalCompilationSeen();
    EXPECT_EQ(CheckConditionalDirective(c.firstLine), c.conditional);
    EXPECT_EQ(ConditionalCompilationSeen(), c.conditional);
  }
}

// A directive that does not count, here {$ENDIF}, returns false but must not reset what {$IFDEF
// WIN} set.
TEST(ConditionalCheckTest, TheFlagStaysUntilCleared) {
  ClearConditionalCompilationSeen();
  EXPECT_TRUE(CheckConditionalDirective("{$IFDEF WIN}"));
  EXPECT_FALSE(CheckConditionalDirective("{$ENDIF}"));
  EXPECT_TRUE(ConditionalCompilationSeen());
  ClearConditionalCompilationSeen();
  EXPECT_FALSE(ConditionalCompilationSeen());
}

}  // namespace
}  // namespace tolmar
