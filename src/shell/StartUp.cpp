// The start-up order: every module's initialization, in the order the program needs them.
#include "shell/StartUp.h"

#include "core/Abort.h"
#include "core/CharacterClasses.h"
#include "core/ProgramFiles.h"
#include "document/ClipboardBuffer.h"
#include "formatter/Dictionary.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserState.h"
#include "formatter/StyleTokenSets.h"
#include "lexer/TokenVocabulary.h"
#include "navigator/BacktrackHistory.h"
#include "platform/PathSearch.h"
#include "platform/StopSignals.h"
#include "shell/CommandLine.h"
#include "style/StyleSettings.h"

namespace tolmar {
namespace {

struct StartUpState {
  std::string programPath;
};

StartUpState& State() {
  static StartUpState state;
  return state;
}

void InitProgramDirectory() {
  InitProgramFiles(State().programPath);
}

// The style settings and the token sets the formatter derives from them.
void InitStyle() {
  InitSettings();
  RebuildTokenSets();
}

void InitParserNesting() {
  Parser().NestingDepth = 0;
}

}  // namespace

const std::vector<StartUpStep>& StartUpSteps() {
  // A module not yet in this build keeps its place with a null initialization. The program
  // directory comes first: the style settings read the preference file beside the program.
  static const std::vector<StartUpStep> steps = {
      {"program files", &InitProgramDirectory},
      {"character classes", &InitCharacterClasses},
      {"keyword table", nullptr},  // built as the program is compiled
      {"used units", nullptr},
      {"style settings", &InitStyle},
      {"output assembly", &ResetOutput},
      {"scanner", nullptr},
      {"parser", &InitParserNesting},
      {"console", nullptr},  // standard output needs no set-up
      {"backtrack history", &ClearHistory},
      {"editor window", nullptr},
      {"text document", &InitClipboardBuffer},
  };
  return steps;
}

void RunModuleInitializations(const std::string& programPath) {
  State().programPath = programPath;
  for (const StartUpStep& step : StartUpSteps()) {
    if (step.Init != nullptr) step.Init();
  }
}

void StartProgram(int argc, char* argv[]) {
  std::string programPath = ProgramFilePath();
  if (programPath.empty() && argc > 0) programPath = argv[0];
  RunModuleInitializations(programPath);
  InstallExitHandler();
  InstallStopSignalHandlers();
  InitDictionary();
  SetCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

}  // namespace tolmar
