// A set of token codes as a byte for every value of a code, for the few sets the rules test
// every token against: the test of a code is one load, where a token set's bit takes a shift
// and a mask more.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

#include "lexer/TokenSet.h"
#include "lexer/TokenVocabulary.h"

namespace tolmar {

class CodeTable {
 public:
  constexpr CodeTable(std::initializer_list<TokenCode> codes) {
    for (const TokenCode code : codes) bytes_[code] = true;
  }
  // The members of set, which are all below its capacity.
  constexpr explicit CodeTable(const TokenSet& set) {
    for (int code = 0; code < TokenSet::Capacity; ++code) {
      bytes_[static_cast<std::size_t>(code)] = set.Contains(static_cast<TokenCode>(code));
    }
  }

  constexpr bool Contains(TokenCode code) const { return bytes_[code]; }

 private:
  std::array<bool, 256> bytes_{};  // every value of a TokenCode has its byte
};

}  // namespace tolmar
