// The set-up of an end-to-end batch test: a program directory of its own (the program
// keeps its log and scratch file there) and a folder of sources the batch runs over.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRunner.h"
#include "TempDirectory.h"

namespace tolmar::test {

class BatchFolders : public ::testing::Test {
 protected:
  std::string ProgramDirectory() const { return program_.Path(); }
  std::string Source(const std::string& name) const { return sources_.File(name); }
  std::string Pattern() const { return sources_.File("*.pas"); }
  std::string LogText() const { return program_.Read("Tolmar.LOG"); }

  void WriteSource(const std::string& name, const std::string& text) const {
    sources_.Write(name, text);
  }

  // The batch over Pattern() with switches, in the sources' folder.
  ProgramResult Batch(const std::vector<std::string>& switches,
                      const RunLimits& limits = {}) const {
    std::vector<std::string> arguments{Pattern()};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    return RunProgram(ProgramDirectory(), arguments, sources_.Path(), limits);
  }

  TempDirectory program_;
  TempDirectory sources_;
};

// Lines of text with CR LF or LF ends, memory figures replaced by N so they compare.
std::vector<std::string> Normalized(const std::string& text);

// The names in directory (no "." and ".."), sorted.
std::vector<std::string> DirectoryNames(const std::string& directory);

}  // namespace tolmar::test
