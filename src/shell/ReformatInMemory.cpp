// One reformat run into memory, with the run's messages collected.
#include "shell/ReformatInMemory.h"

#include "formatter/RunControl.h"
#include "lexer/Scanner.h"
#include "shell/MessageRoute.h"
#include "style/StyleSettings.h"

namespace tolmar {
namespace {

// The run itself, its text kept in memory; false when it aborted, with the line the scan
// stood on then.
bool Run(TextDocument& document, std::string& text, int& abortLine) {
  StyleSettings style = LoadRunStyle();
  style.PromptNewWords = 0;  // never ask how to spell a word: no one is there to answer
  const ParserRunResult result =
      RunParser(document, ParseMode::Reformat, style, RunOutput::InMemory());
  abortLine = ScanLineIndex() + 1;  // the end of the run leaves the scan where it stopped
  if (result.Started) text = TakeReformattedText();
  return result.Completed();
}

}  // namespace

ReformatResult ReformatInMemory(TextDocument& document) {
  ReformatResult result;
  CollectingMessageHost host([&](const std::string& text) { result.Messages.push_back(text); });
  MessageRoute route(host);
  result.Done = Run(document, result.Text, result.Line);
  if (!result.Done) {
    result.Code = IsAborted();
    result.Reason = AbortText();
    result.Text.clear();
  }
  return result;
}

}  // namespace tolmar
