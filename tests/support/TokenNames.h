// The names of the token codes as the code writes them (tk::Identifier is "Identifier"),
// for expected token streams that read as names instead of numbers.
#pragma once

#include <string>

#include "core/TokenCodes.h"

namespace tolmar::test {

// The name of code in tk; the number for a code without one.
std::string TokenName(TokenCode code);

}  // namespace tolmar::test
