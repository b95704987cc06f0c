// Reformat runs for tests, whole-output comparison with a line diff, traversal runs.
#include "FormatHelper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EditedDocument.h"
#include "OutputRunStage.h"
#include "ProgramState.h"
#include "core/CharacterClasses.h"
#include "core/ProgramFiles.h"
#include "formatter/Dictionary.h"
#include "formatter/ParserState.h"
#include "formatter/RunControl.h"
#include "formatter/StyleTokenSets.h"
#include "lexer/Scanner.h"
#include "lexer/TokenVocabulary.h"
#include "platform/FileResult.h"
#include "platform/TextFile.h"

namespace tolmar::test {

namespace {

// Runs the parser over documents made from lines or fixture files and collects what the run
// produced. Format and FormatFixture both lead to FormatDocument, which writes the style file,
// runs the parser and gathers the results; Traverse returns the document itself. The parser and
// scanner state is global, so each run ends by detaching it from the document. SameLines compares
// whole outputs and explains a mismatch with a line diff.
std::string FixturePath(const std::string& fileName) {
  return std::string(TOLMAR_FIXTURES) + "/formatter/" + fileName;
}

std::unique_ptr<TextDocument> DocumentOf(const std::vector<std::string>& source,
                                         const std::string& fileName) {
  auto document = CreateDocument(200, 100);
  SetLines(*document, source);
  document->FileName = fileName;
  document->LoadCurrentLine();
  return document;
}

// The longest common subsequence of two line lists, as a diff.
std::string LineDiff(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const std::size_t n = a.size(), m = b.size();
  // Cell [i][j] holds the length of the longest common subsequence of a from line i and b from
  // line j. The extra row and column stay 0 and stand for an exhausted list, so the fill runs
  // backwards from them.
  std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    }
  }
  std::ostringstream out;
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      out << "  " << i + 1 << ": |" << a[i] << "|\n";
      ++i;
      ++j;
    } else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) {
      // On a tie the added line goes first: expected x against actual y prints "+ 1: |y|" and then
      // "- 1: |x|".
      out << "+ " << j + 1 << ": |" << b[j] << "|\n";
      ++j;
    } else {
      out << "- " << i + 1 << ": |" << a[i] << "|\n";
      ++i;
    }
  }
  return out.str();
}

}  // namespace

FormatHelper::FormatHelper() {
  SetInteractiveMode(true);
  InitCharacterClasses();
  InitProgramFiles(directory_.File("tolmar"));
  IOResult();
}

FormatHelper::~FormatHelper() {
  ResetProgramState();
}

void FormatHelper::WriteStyle() {
  // The style reaches a run through the preference file, so this has to happen before LoadRunStyle
  // is called; both kinds of run do it first.
  const StyleBytes bytes = settings_.ToBytes();
  WriteFileWhole(PreferenceFileName(),
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  IOResult();
}

FormatResult FormatHelper::Format(const std::vector<std::string>& source) {
  return FormatDocument(DocumentOf(source, "TEST.PAS"));
}

FormatResult FormatHelper::FormatDocument(std::unique_ptr<TextDocument> document) {
  WriteStyle();
  ResetVocabulary();
  // Cleared so that BoxTexts holds only the boxes of this run.
  host_.Clear();
  const std::string outputName = directory_.File("TEST.TLR");
  RunParser(*document, ParseMode::Reformat, LoadRunStyle(), outputName);
  FormatResult result;
  result.Code = IsAborted();
  result.AbortText = AbortText();
  result.Lines = SplitCrLf(directory_.Read("TEST.TLR"));
  // Copied by value, because the document that holds the map is destroyed along with this call.
  if (document->LineMap) result.LineMap = *document->LineMap;
  result.BoxTexts = host_.BoxTexts();
  // This function owns the document, so the global parser state would otherwise keep a pointer to
  // it after it is gone.
  Parser().Document = nullptr;
  Parser().Symbols = nullptr;
  SetScanSource(ScanSource{});
  return result;
}

FormatResult FormatHelper::FormatFixture(const std::string& name) {
  auto document = CreateDocument(200, 100);
  if (document->LoadFromFile(FixturePath(name + ".pas")) != 0) {
    // Records the failure without stopping, so the run still goes ahead with whatever the document
    // holds.
    ADD_FAILURE() << "missing fixture " << FixturePath(name + ".pas");
  }
  return FormatDocument(std::move(document));
}

std::unique_ptr<TextDocument> FormatHelper::Traverse(const std::vector<std::string>& source) {
  WriteStyle();
  host_.Clear();
  auto document = DocumentOf(source, "TEST.PAS");
  RunParser(*document, ParseMode::Traversal, LoadRunStyle(), "");
  // The caller now owns the document and may destroy it at any time, so the global state must not
  // go on pointing to it.
  Parser().Document = nullptr;
  Parser().Symbols = nullptr;
  SetScanSource(ScanSource{});
  return document;
}

std::vector<std::string> FixtureLines(const std::string& fileName) {
  std::ifstream in(FixturePath(fileName), std::ios::binary);
  std::vector<std::string> lines;
  if (!in) {
    ADD_FAILURE() << "missing fixture " << FixturePath(fileName);
    return lines;
  }
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so the CR of a CR LF end is still there and is removed by
    // hand.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> FormatterFixtureNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FixturePath(""))) {
    // The expected outputs decide which cases exist: a source without an .out file is not listed.
    // The stem is the name FormatFixture takes.
    if (entry.path().extension() != ".out") continue;
    names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

::testing::AssertionResult SameLines(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& actual) {
  // The diff needs a table of (n+1) by (m+1) cells, so it is built only when the lists differ.
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "outputs differ (- expected, + actual):\n"
                                       << LineDiff(expected, actual);
}

}  // namespace tolmar::test
