// A staged reformat run for the output assembler and capitalization.
#include "OutputRunStage.h"

#include "ProgramState.h"
#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "formatter/Capitalization.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserState.h"
#include "formatter/StyleTokenSets.h"
#include "lexer/TokenVocabulary.h"
#include "platform/FileResult.h"
#include "style/StyleSettings.h"

namespace tolmar::test {

// Prepares the output modules to run without the parser, with an output file in a temporary
// directory. The constructor resets the shared program state before it opens the file, and the
// destructor closes the file before it resets that state again. Lines and Bytes close the file in
// order to read it, so a test calls them after its last write.
OutputRunStage::OutputRunStage() : outputName_(directory_.File("out.tlr")) {
  SetInteractiveMode(true);
  InitProgramFiles(directory_.File("tolmar"));
  ResetProgramState();
  ResetOutput();
  SetLastWrittenLine("");
  SetLinesWritten(0);
  SetTrimPieces(true);
  OpenOutputFile(outputName_);
  IOResult();
}

OutputRunStage::~OutputRunStage() {
  CloseOutputFile();
  IOResult();
  ResetOutput();
  ResetProgramState();
  SetInteractiveMode(true);
}

void OutputRunStage::StyleChanged() {
  RebuildTokenSets();
}

std::vector<std::string> OutputRunStage::Lines() {
  return SplitCrLf(Bytes());
}

std::string OutputRunStage::Bytes() {
  CloseOutputFile();
  IOResult();
  return directory_.Read("out.tlr");
}

std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      // "a\r\nb" gives "a" and "b", while "a\r\n" gives just "a"; a lone CR or LF stays within its
      // line.
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace tolmar::test
