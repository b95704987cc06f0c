// Entry of the desktop program (build/tolmar-desktop), which build/tolmar starts for the
// interactive start: the same start-up as tolmar, then the application with its main
// window and the file named on the command line, the message loop, and the end.
#include "core/Abort.h"
#include "formatter/Dictionary.h"
#include "platform/qt/DesktopApplication.h"
#include "shell/CommandLine.h"
#include "shell/StartUp.h"

int main(int argc, char* argv[]) {
  using namespace tolmar;
  StartProgram(argc, argv);
  // Started directly with /? or /B, this program does what tolmar does.
  if (RunBatch()) EndProgram(RunBatchExitCode());
  const int exitCode = RunDesktopProgram(argc, argv, CommandLineArguments());
  ReleaseDictionary();
  EndProgram(exitCode);
}
