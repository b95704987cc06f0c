// Token streams of lines in memory, compared as the corpus check compares files.
#include "TokenStream.h"

#include "EditedDocument.h"
#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "corpus/CorpusTokenStream.h"
#include "document/TextDocument.h"
#include "style/StyleSettings.h"

namespace tolmar::test {

namespace {

// The stream of lines read as a document holds a loaded file: a line never ends with a
// blank.
corpus::TokenStream StreamOf(const std::vector<std::string>& lines) {
  auto document = CreateDocument(200, 100);
  SetLines(*document, lines);
  corpus::TokenStream stream;
  corpus::ScanTokenStream(*document, stream);
  return stream;
}

}  // namespace

::testing::AssertionResult SameTokens(const std::vector<std::string>& source,
                                      const std::vector<std::string>& output) {
  const StyleSettings savedStyle = Style();
  Style().KeepBlankLines = 0;
  Style().KeepTabs = 0;
  Style().JoinElseIf = 0;
  AbortRun(AbortCode::No, "Startup");
  const corpus::StreamDifference difference =
      corpus::CompareTokenStreams(StreamOf(source), StreamOf(output));
  AbortRun(AbortCode::No, "Startup");
  Style() = savedStyle;
  if (difference.Same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference.Description;
}

}  // namespace tolmar::test
