// The start-up of the program: every module's initialization in its fixed order.
#pragma once

#include <string>
#include <vector>

namespace tolmar {

// One step of the start-up order. Init is null for a module this build does not hold yet;
// a module joins the order by filling its own step in StartUp.cpp.
struct StartUpStep {
  const char* Module;
  void (*Init)();
};

// The module initializations in the order the program runs them.
const std::vector<StartUpStep>& StartUpSteps();

// Runs every present step of StartUpSteps in order; programPath is the running program's
// path, from which the program files module computes the program directory.
void RunModuleInitializations(const std::string& programPath);

// The start both programs (tolmar and tolmar-desktop) make from main's arguments: every
// module's initialization, the exit handler, the stop signals, the dictionary and the
// command line.
void StartProgram(int argc, char* argv[]);

}  // namespace tolmar
