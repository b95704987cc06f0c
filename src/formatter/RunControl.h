// Starting, running and finishing one parser run over a document.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/Abort.h"
#include "formatter/ParserState.h"
#include "platform/OutputCopy.h"

namespace tolmar {

struct StyleSettings;

// Where a Reformat run writes its text: the file named (a run of another mode writes
// nothing and takes ""), memory, where TakeReformattedText finds it after the run, or only
// a copy that takes it piece by piece.
struct RunOutput {
  // A file name is an output: callers pass the name as it is.
  RunOutput(std::string fileName) : FileName(std::move(fileName)) {}
  RunOutput(const char* fileName) : FileName(fileName) {}
  static RunOutput InMemory() {
    RunOutput output("");
    output.KeptInMemory = true;
    return output;
  }
  // The text handed to copy alone, piece by piece as a file would be: the run writes no
  // file of its own, so its output cannot fail.
  static RunOutput OnlyTo(OutputCopy& copy) {
    RunOutput output("");
    output.AlsoTo = &copy;
    output.HandedOnly = true;
    return output;
  }
  std::string FileName;
  bool KeptInMemory = false;
  bool HandedOnly = false;
  // For a file: a copy that is also handed the text, piece by piece as the file is.
  OutputCopy* AlsoTo = nullptr;
};

// What a parser run produced. A Reformat run has written the reformatted text to its
// output and replaced the document's line map; a Traversal run has filled the document's
// declaration table. After an abort the output is not to be used.
struct ParserRunResult {
  AbortCode Code = AbortCode::No;  // No when the run reached the end of the text
  bool Started = false;            // false when the start aborted: nothing was parsed
  std::int16_t LinesWritten = 0;   // lines written to the output
  bool Completed() const { return Code == AbortCode::No; }
};

// One whole run of mode over document, formatted by style (the caller reads it, from the
// preference file as every run does: LoadRunStyle). StartRun, ParseToEnd and FinishRun;
// after an aborted start nothing else runs, after an aborted parse FinishRun still closes
// what the run opened.
ParserRunResult RunParser(TextDocument& document, ParseMode mode, const StyleSettings& style,
                          const RunOutput& output);

// Prepares a run of the given mode over document and positions the parser on the first
// construct. style becomes the style of the run (Style()): the run itself never reloads or
// changes it. In Reformat runs the output is opened for the reformatted text and the
// document's line map is replaced; in Traversal runs the document's declaration table
// receives its line-depth array. When the run is aborted on return, everything the start
// opened is already closed again and the caller must not call ParseToEnd or FinishRun.
// Callers that parse one construct (Select Block) use it directly; whole runs use RunParser.
void StartRun(TextDocument& document, const RunOutput& output, ParseMode mode,
              const StyleSettings& style);

// The text of the last Reformat run kept in memory, taken out (after FinishRun).
std::string TakeReformattedText();

// Parses construct after construct until the end of the text or an abort.
void ParseToEnd();

// Flushes the last output line at level 0, closes the output file of a Reformat run and
// ends the scan. A close that fails (the file lacks its end) aborts with File_Err and
// "Close -- IOResult = <n>". Safe after an abort; writes nothing more then.
void FinishRun();

}  // namespace tolmar
