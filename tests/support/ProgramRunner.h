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

// Limits the program runs under.
struct RunLimits {
  long FileSizeLimit = -1;  // RLIMIT_FSIZE in bytes; -1: none
};

// The built program copied into directory (which ends with '/'; created when missing;
// copied once per directory): the copy's full name.
std::string InstalledProgram(const std::string& directory);

// Copies the built program into programDirectory (created when missing; copied once per
// directory) and runs it with arguments, in workingDirectory (programDirectory when empty).
// A program that has not ended after two minutes is killed.
ProgramResult RunProgram(const std::string& programDirectory,
                         const std::vector<std::string>& arguments,
                         const std::string& workingDirectory = {}, const RunLimits& limits = {});

// The program started as RunProgram starts it, running while the test goes on: its standard
// output comes through a pipe, so that the test can wait for a line without sleeping.
class RunningProgram {
 public:
  RunningProgram(const std::string& programDirectory, const std::vector<std::string>& arguments,
                 const std::string& workingDirectory = {});
  ~RunningProgram();  // kills a program still running
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // The next line of standard output without its line end; false when the output ended.
  bool ReadLine(std::string& line);
  void Signal(int number);
  // Waits for the end; Output holds what ReadLine has not taken.
  ProgramResult Wait();

 private:
  int pid_ = -1;
  int output_ = -1;
  std::string errName_;
};

// Splits text at '\n'; a last line without a line end is included.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace tolmar::test
