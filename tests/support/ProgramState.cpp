// Resetting the module state that formatter tests share.
#include "ProgramState.h"

#include "formatter/ParserState.h"
#include "style/StyleSettings.h"
#include "formatter/StyleTokenSets.h"
#include "formatter/Dictionary.h"
#include "lexer/TokenVocabulary.h"
#include "platform/Files.h"
#include "core/Abort.h"

namespace tolmar::test {

void ResetProgramState() {
  ClearDictionary();
  ResetVocabulary();
  ResetSettings();
  RebuildTokenSets();
  Parser() = ParserState{};
  AbortRun(AbortCode::No, "Startup");
  IOResult();
}

}  // namespace tolmar::test
