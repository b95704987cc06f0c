// Program entry: start-up, exit handler, command line, then a navigation or batch run, or
// the window program.
#include <string>
#include <vector>

#include "formatter/Dictionary.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "core/Abort.h"
#include "shell/CommandLine.h"
#include "shell/NavigationRun.h"
#include "shell/StartUp.h"

int main(int argc, char* argv[]) {
  using namespace tolmar;
  std::string programPath = ProgramFilePath();
  if (programPath.empty() && argc > 0) programPath = argv[0];
  RunModuleInitializations(programPath);
  InstallExitHandler();
  InitDictionary();
  SetCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (IsNavigationCommandLine(CommandLineArguments())) {
    EndNavigation(RunNavigation(CommandLineArguments()));
  }
  if (RunBatch()) EndProgram(RunBatchExitCode());
  // The window program is not part of this build: say so instead of ending silently.
  ConsoleWriteLine("Interactive mode is not available in this build.");
  EndProgram(1);
}
