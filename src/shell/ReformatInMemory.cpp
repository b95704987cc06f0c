// One reformat run into memory, with the run's messages collected.
#include "shell/ReformatInMemory.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include "core/MessageHost.h"
#include "formatter/RunControl.h"
#include "lexer/Scanner.h"
#include "platform/FileResult.h"
#include "platform/TextFile.h"
#include "shell/MessageRoute.h"
#include "style/StyleSettings.h"

namespace tolmar {
namespace {

// Collects every box of the run; each is answered as a batch run answers it.
class CollectingMessageHost : public MessageHost {
 public:
  explicit CollectingMessageHost(std::vector<std::string>& messages) : messages_(messages) {}
  int MessageBox(const std::string& text, const std::string&, unsigned) override {
    messages_.push_back(text);
    return IdOk;
  }
  void MessageBeep(unsigned) override {}

 private:
  std::vector<std::string>& messages_;
};

// A directory of the program's own under the system's temporary directory, removed with
// its one file when the run is over; the user's folders never see the run's output.
class PrivateScratch {
 public:
  PrivateScratch() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                          "/tolmar-reformat-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) directory_ = pattern;
  }
  ~PrivateScratch() {
    if (directory_.empty()) return;
    std::remove(FileName().c_str());
    rmdir(directory_.c_str());
  }
  PrivateScratch(const PrivateScratch&) = delete;
  PrivateScratch& operator=(const PrivateScratch&) = delete;

  // Empty when no directory could be made.
  std::string FileName() const { return directory_.empty() ? "" : directory_ + "/output"; }

 private:
  std::string directory_;
};

// The run itself; false when it aborted, with the line the scan stood on then. The output
// file is closed either way.
bool Run(TextDocument& document, const std::string& outputName, int& abortLine) {
  StartRun(document, outputName, ParseMode::Reformat);
  if (IsAborted() == AbortCode::No) {
    Style().PromptNewWords = 0;  // never ask how to spell a word: no one is there to answer
    ParseToEnd();
    abortLine = ScanLineIndex() + 1;
    FinishRun();  // after an abort it only closes the output file
  } else {
    abortLine = ScanLineIndex() + 1;  // the start has closed what it opened
  }
  return IsAborted() == AbortCode::No;
}

}  // namespace

ReformatResult ReformatInMemory(TextDocument& document) {
  ReformatResult result;
  CollectingMessageHost host(result.Messages);
  MessageRoute route(host);
  PrivateScratch scratch;
  if (scratch.FileName().empty()) {
    AbortRun(AbortCode::File_Err, "Cannot make a scratch directory");
  } else if (Run(document, scratch.FileName(), result.Line) &&
             ReadFileBytes(scratch.FileName(), result.Text)) {
    result.Done = true;
  } else if (IsAborted() == AbortCode::No) {
    CheckIOResult("Read " + scratch.FileName());
  }
  IOResult();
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
