// Whether reformatting kept every token of a text: the comparison of the corpus check
// (corpus/CorpusTokenStream), over lines held in memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolmar::test {

// Success when both texts hold the same token stream as the corpus check compares it
// (words ignoring case, literals and comments as written, one-character caret literals as
// the pointer symbol and the character's token); otherwise the first difference. Reads
// with tabs and blank lines not kept and else if not joined, whatever the current style says.
::testing::AssertionResult SameTokens(const std::vector<std::string>& source,
                                      const std::vector<std::string>& output);

}  // namespace tolmar::test
