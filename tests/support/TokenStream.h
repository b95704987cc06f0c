// The token stream of a text as the scanner reads it, for checking that reformatting kept
// every token: words compared ignoring case, literals and comments as written.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/TokenVocabulary.h"

namespace tolmar::test {

struct StreamToken {
  TokenCode Code = 0;
  // Identifiers in upper case; literals and numbers as written; a comment's lines without
  // their leading and trailing blanks joined by line ends, its empty lines left out (a
  // flush writes nothing for them); "" for reserved words, directives and symbols, which
  // their code names. A one-character caret literal (^M) is read as '^' and the name or
  // symbol after it, as it reads at the end of a line.
  std::string Text;

  friend bool operator==(const StreamToken&, const StreamToken&) = default;
};

// The tokens of lines up to the end of the text. Reads with comments kept, tabs and blank
// lines not kept and else if not joined, whatever the current style says. A character
// that starts no token is a token Unknown; an abort of the scan ends the stream with a
// token Unknown holding the abort text.
std::vector<StreamToken> TokenStreamOf(const std::vector<std::string>& lines);

// Success when both texts hold the same token stream; otherwise the first difference with
// the tokens around it.
::testing::AssertionResult SameTokens(const std::vector<std::string>& source,
                                      const std::vector<std::string>& output);

}  // namespace tolmar::test
