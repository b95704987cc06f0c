// Speed of whole parser runs: reformatting a document into a file, and a traversal run
// that fills the declaration table (emptied first, as the program does before a rebuild).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "core/Abort.h"
#include "document/DeclarationTable.h"
#include "document/TextDocument.h"
#include "formatter/RunControl.h"
#include "lexer/Scanner.h"
#include "style/StyleSettings.h"

namespace tolmar::bench {
namespace {

// Tells the benchmark where and why the run aborted; returns false.
bool Failed(benchmark::State& state, int line) {
  const std::string report = "the run aborted at line " + std::to_string(line) + ": " +
                             AbortCodeName(IsAborted()) + " -- " + AbortText();
  state.SkipWithError(report.c_str());
  return false;
}

// One run of mode over the document; false (with the benchmark told why) after an abort.
bool RunOnce(benchmark::State& state, TextDocument& document, const std::string& output,
             ParseMode mode) {
  const ParserRunResult result = RunParser(document, mode, LoadRunStyle(), output);
  DiscardConsole();
  return result.Completed() || Failed(state, ScanLineIndex() + 1);
}

void BM_ReformatDocument(benchmark::State& state) {
  TextDocument& document = SyntheticDocument(static_cast<int>(state.range(0)));
  const std::string output = ScratchDirectory() + "synth.TLR";
  for (auto _ : state) {
    if (!RunOnce(state, document, output, ParseMode::Reformat)) break;
  }
  state.SetItemsProcessed(state.iterations() * document.LineCount());
  state.counters["lines"] = document.LineCount();
}
BENCHMARK(BM_ReformatDocument)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_TraversalRun(benchmark::State& state) {
  TextDocument& document = SyntheticDocument(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ClearSymbols(document.Symbols);  // every traversal run starts on an empty table
    if (!RunOnce(state, document, "", ParseMode::Traversal)) break;
  }
  state.SetItemsProcessed(state.iterations() * document.LineCount());
  state.counters["lines"] = document.LineCount();
}
BENCHMARK(BM_TraversalRun)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolmar::bench
