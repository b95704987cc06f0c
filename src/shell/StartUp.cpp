// The start-up order: every module's initialization, in the order the program needs them.
#include "shell/StartUp.h"

#include "lexer/CharacterClasses.h"
#include "lexer/TokenVocabulary.h"
#include "shell/ProgramFiles.h"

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

}  // namespace

const std::vector<StartUpStep>& StartUpSteps() {
  // A module not yet in this build keeps its place with a null initialization.
  static const std::vector<StartUpStep> steps = {
      {"character classes", &InitCharacterClasses},
      {"keyword table", &InitKeywordTable},
      {"used units", nullptr},
      {"style settings", nullptr},
      {"output assembly", nullptr},
      {"scanner", nullptr},
      {"parser", nullptr},
      {"console", nullptr},  // standard output needs no set-up
      {"backtrack history", nullptr},
      {"editor window", nullptr},
      {"text document", nullptr},
      {"program files", &InitProgramDirectory},
  };
  return steps;
}

void RunModuleInitializations(const std::string& programPath) {
  State().programPath = programPath;
  for (const StartUpStep& step : StartUpSteps()) {
    if (step.Init != nullptr) step.Init();
  }
}

}  // namespace tolmar
