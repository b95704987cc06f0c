// What every benchmark shares: the program's start-up once, quiet console and messages, a
// scratch directory, and the synthetic documents by size.
#pragma once

#include <string>

namespace tolmar {

class TextDocument;

namespace bench {

// Runs the program's start-up (character classes, keyword table, default style, ...) with
// console output kept off standard output and no message asking anything.
void PrepareProgram(const std::string& programPath);

// A directory for output files, removed at the end of the process; ends with '/'.
const std::string& ScratchDirectory();

// The synthetic unit of about lineCount lines as a document; built once per size and kept.
TextDocument& SyntheticDocument(int lineCount);

// Empties the captured console output (progress dots and messages of the runs).
void DiscardConsole();

}  // namespace bench
}  // namespace tolmar
