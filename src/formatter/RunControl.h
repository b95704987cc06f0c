// Starting, running and finishing one parser run over a document.
#pragma once

#include <string>

#include "formatter/ParserState.h"

namespace tolmar {

// Prepares a run of the given mode over document and positions the parser on the first
// construct. In Reformat runs outputName is opened for the reformatted text and the
// document's line map is replaced; in Traversal runs the document's declaration table
// receives its line-depth array. When the run is aborted on return, everything the start
// opened is already closed again and the caller must not call ParseToEnd or FinishRun.
void StartRun(TextDocument& document, const std::string& outputName, ParseMode mode);

// As StartRun in Reformat mode, but the reformatted text stays in memory, so the run
// writes no file: TakeReformattedText gives the text after FinishRun.
void StartReformatInMemory(TextDocument& document);
std::string TakeReformattedText();

// Parses construct after construct until the end of the text or an abort.
void ParseToEnd();

// Flushes the last output line at level 0, closes the output file of a Reformat run and
// ends the scan. A close that fails (the file lacks its end) aborts with File_Err and
// "Close -- IOResult = <n>". Safe after an abort; writes nothing more then.
void FinishRun();

}  // namespace tolmar
