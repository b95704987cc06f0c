// Resetting the module state that formatter tests share.
#include "ProgramState.h"

#include "core/Abort.h"
#include "formatter/Dictionary.h"
#include "formatter/ParserState.h"
#include "formatter/StyleTokenSets.h"
#include "lexer/Scanner.h"
#include "lexer/TokenVocabulary.h"
#include "platform/FileResult.h"
#include "style/StyleSettings.h"

namespace tolmar::test {

// Resets the shared module state step by step, so that one test's changes do not reach the next.
void ResetProgramState() {
  ClearDictionary();
  ResetVocabulary();
  ResetSettings();
  // The token sets derive from the style, so they are rebuilt after its reset.
  RebuildTokenSets();
  Parser() = ParserState{};
  SetInTypeDefinition(false);
  AbortRun(AbortCode::No, "Startup");
  IOResult();
}

}  // namespace tolmar::test
