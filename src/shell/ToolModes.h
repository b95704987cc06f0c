// The modes for editors and CI jobs: the language server (tolmar --lsp, also with --stdio)
// and check mode (tolmar PATTERN /B /C, tolmar --check PATTERN, --diff).
#pragma once

#include <string_view>

namespace tolmar {

// True when the command line holds option (exactly, e.g. "--diff").
bool HasLongOption(std::string_view option);

// Runs the mode the command line asks for: a long option, or the switch letters B and C
// together. False when it asks for none (and for "/?" as the first argument, the usage
// text); otherwise true, with the code the program ends with in exitCode. That code is an
// answer (check mode's 1 means "a file would change"), not an abnormal end.
bool RunToolMode(int& exitCode);

}  // namespace tolmar
