// The names of the token codes, in code order.
#include "TokenNames.h"

#include <iterator>
#include <sstream>
#include <vector>

namespace tolmar::test {

// Turns a token code into its name by splitting one list of words into a vector, once, on the
// first call, and indexing it. A word's place in the list is its code, so a word added or dropped
// shifts every name after it: Identifier, the fourth word, answers code 3. A code past the end
// comes back as its decimal digits.
std::string TokenName(TokenCode code) {
  // Codes 0..109 in order, as core/TokenCodes.h names them.
  static const std::vector<std::string> names = [] {
    // Adjacent literals join without a separator, so the blank that ends each row keeps its last
    // word apart from the next row's first.
    std::istringstream words(
        "None Blank Unknown Identifier StrLit NumLit Enumerated Method Parameter UnaryPlus "
        "UnaryMinus PComment BComment EndFile NewLine HTab EndDot ElseIf And Asm Array Begin Case "
        "Const Constructor Destructor Div Do Downto Else End Exports File For Function Goto If "
        "Implementation In Inherited Inline Interface Label Library Mod Nil Not Object Of Or "
        "Packed Procedure Program Record Repeat Set Shl Shr String Then To Type Unit Until Uses "
        "Var While With Xor Absolute Assembler Export External Far Forward Index Interrupt Name "
        "Near Private Public Resident Virtual LeftParen RightParen LeftBracket RightBracket Colon "
        "Semicolon Comma Period Plus Minus Star Slash Caret At Dollar Hash Equal Less Greater "
        "Quote NotEqual LessEqual GreaterEqual Assign LeftParenDot DotRightParen DotDot ");
    return std::vector<std::string>(std::istream_iterator<std::string>(words),
                                    std::istream_iterator<std::string>());
  }();
  return code < names.size() ? names[code] : std::to_string(code);
}

}  // namespace tolmar::test
