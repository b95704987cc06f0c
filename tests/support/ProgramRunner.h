// Runs the built program as the user would: copied into a program directory of the test's
// own (the program keeps its files beside itself), in a chosen working directory.
#pragma once

#include <string>
#include <vector>

namespace tolmar::test {

struct ProgramResult {
  int ExitCode = -1;   // the exit status; -1 when the program did not exit normally
  std::string Output;  // standard output
  std::string Errors;  // standard error
};

// Copies the built program into programDirectory (created when missing; copied once per
// directory) and runs it with arguments, in workingDirectory (programDirectory when empty).
// A program that has not ended after two minutes is killed.
ProgramResult RunProgram(const std::string& programDirectory,
                         const std::vector<std::string>& arguments,
                         const std::string& workingDirectory = {});

// Splits text at '\n'; a last line without a line end is included.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace tolmar::test
