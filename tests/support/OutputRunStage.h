// Stages a reformat run for the output assembler and capitalization without the parser:
// default style, fresh vocabulary and output state, no abort, a scripted message host,
// and an output file in a temporary directory that can be read back.
#pragma once

#include <string>
#include <vector>

#include "ScriptedMessageHost.h"
#include "TempDirectory.h"

namespace tolmar::test {

class OutputRunStage {
 public:
  OutputRunStage();
  ~OutputRunStage();
  OutputRunStage(const OutputRunStage&) = delete;
  OutputRunStage& operator=(const OutputRunStage&) = delete;

  // Rebuilds the derived token sets after a test changed style fields.
  void StyleChanged();

  // Closes the output file and returns its lines (split at CR LF; a last line without a
  // line end is returned too).
  std::vector<std::string> Lines();
  // The raw bytes written, after closing the output file.
  std::string Bytes();

  ScriptedMessageHost& Messages() { return messages_; }
  const ScriptedMessageHost& Messages() const { return messages_; }
  const TempDirectory& Directory() const { return directory_; }
  const std::string& OutputName() const { return outputName_; }

 private:
  TempDirectory directory_;
  ScriptedMessageHost messages_;
  std::string outputName_;
};

// Splits bytes at CR LF.
std::vector<std::string> SplitCrLf(const std::string& bytes);

}  // namespace tolmar::test
