// Speed of the lexical layer: keyword lookup, loading a document and scanning it whole.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSupport.h"
#include "SyntheticSource.h"
#include "document/TextDocument.h"
#include "formatter/ParserState.h"
#include "lexer/Scanner.h"
#include "lexer/TokenVocabulary.h"

namespace tolmar::bench {
namespace {

// Words as a scanner meets them: reserved words and directives in several spellings, and
// identifiers that are no keyword (some longer than any keyword).
const std::vector<std::string>& LookupWords() {
  static const std::vector<std::string> words = {
      "begin",    "END",       "Procedure", "if",          "then",
      "else",     "Integer",   "Count",     "WriteLn",     "virtual",
      "far",      "Result",    "TObject",   "inherited",   "while",
      "do",       "Longint",   "x",         "i",           "implementation",
      "unit",     "Interface", "asm",       "constructor", "Shape_Draw_Everything_Now",
      "record",   "string",    "of",        "array",       "mod",
      "external", "Self"};
  return words;
}

void BM_LookupKeyword(benchmark::State& state) {
  const std::vector<std::string>& words = LookupWords();
  for (auto _ : state) {
    for (const std::string& word : words) benchmark::DoNotOptimize(LookupKeyword(word));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}
BENCHMARK(BM_LookupKeyword);

// The whole document through the token window, as a reformat run reads it.
void BM_ScanDocument(benchmark::State& state) {
  TextDocument& document = SyntheticDocument(static_cast<int>(state.range(0)));
  std::int64_t tokens = 0;
  std::int64_t bytes = 0;
  for (std::int16_t i = 0; i < document.LineCount(); ++i) {
    bytes += static_cast<std::int64_t>(document.StoredLine(i).size()) + 1;
  }
  for (auto _ : state) {
    SetScanSource(ScanSource{&document, true});
    SetInTypeDefinition(false);
    SetLineFirstReadHook(nullptr);
    SetParenDepth(0);
    StartScanner();
    while (CurrentToken().Code != tk::EndFile) {
      NextToken();
      ++tokens;
    }
    DiscardConsole();
  }
  state.SetItemsProcessed(tokens);
  state.SetBytesProcessed(bytes * state.iterations());
  state.counters["lines"] = document.LineCount();
}
BENCHMARK(BM_ScanDocument)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The unit's text loaded into a new document as a batch run loads a source (the text as the
// benchmark corpus's file holds it, in memory: no file is read), and the document freed.
void BM_LoadDocument(benchmark::State& state) {
  const std::string text = JoinLines(SyntheticUnit(static_cast<int>(state.range(0))));
  std::int16_t lines = 0;
  for (auto _ : state) {
    std::unique_ptr<TextDocument> document = CreateDocument(200, 100);
    document->LoadFromText(text, "synth.pas");
    lines = document->LineCount();
    DestroyDocument(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
  state.counters["lines"] = lines;
}
BENCHMARK(BM_LoadDocument)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolmar::bench
