// What every fuzz target shares: one program directory per process, the program's start-up,
// batch-mode messages kept off the terminal, and the runs and checks the targets drive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "document/TextDocument.h"

namespace tolmar::fuzz {

// Once per process: a fresh program directory under TMPDIR (removed at exit), every
// module's start-up as the program runs it, batch mode (no box waits for an answer) and
// the console collected in memory. Later calls do nothing.
void PrepareSession();

// A file of the session's program directory.
std::string WorkFile(const std::string& name);

// The console output and batch-mode message texts since the last call; the collected
// text is cleared, so a long run does not gather it without end.
std::string TakeConsole();

// Replaces a file with bytes; a failure to write is a fault of the machine, not of the
// program, and stops the process.
void WriteBytes(const std::string& name, std::string_view bytes);
void RemoveFile(const std::string& name);

// Reports a broken promise of the program on standard error and aborts, so that the
// fuzzer keeps the input.
[[noreturn]] void Violation(const std::string& what);

// Clears what a run leaves behind (abort state, pending file result, recased vocabulary,
// parser state), so that the next input starts as a first run would.
void ResetRunState();

// A document loaded from fileName as File Open loads it; nullptr when it cannot be read.
std::unique_ptr<TextDocument> LoadDocument(const std::string& fileName);

// Reformats sourceName into outputName with the style of the preference file. When the
// run did not abort and the source loads whole and is not protected, the output must read
// back as the same tokens (with the same style) as the source. A batch run never asks for
// the spelling of a new word; otherwise the style decides. Returns true when the run did
// not abort.
bool ReformatAndCompare(const std::string& sourceName, const std::string& outputName,
                        bool asBatch = true);

// A Traversal run over document, filling its declaration table; the cache object of the
// table must read back as the same table.
void TraverseDocument(TextDocument& document);

// Runs the lookups of the navigator over a table at positions and names the table holds.
void ExerciseLookups(const DeclarationTable& table);

// Select Block from up to maxRuns of the selectable keywords of document, spread over the
// text, each as the command runs it (needs the table of a traversal run).
void SelectBlocks(TextDocument& document, int maxRuns);

}  // namespace tolmar::fuzz
