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

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace tolmar
