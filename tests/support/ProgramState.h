// Puts the program's module state back as a fresh start leaves it, between tests that run
// the formatter's modules.
#pragma once

namespace tolmar::test {

// Empties the dictionary, restores the vocabulary, the default style with its token sets,
// the parser's run state, clears the abort and any pending file result.
void ResetProgramState();

}  // namespace tolmar::test
