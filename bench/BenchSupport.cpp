// Start-up, scratch directory and the cache of synthetic documents for the benchmarks.
#include "BenchSupport.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "SyntheticSource.h"
#include "core/Abort.h"
#include "core/Console.h"
#include "document/TextDocument.h"
#include "shell/StartUp.h"
#include "style/StyleSettings.h"

namespace tolmar::bench {
namespace {

// The one instance is a function-local static, so this destructor runs at normal process exit. The
// directory is removed first, and the members, cached documents among them, are destroyed after
// it.
struct BenchState {
  std::string console;
  std::string scratch;
  std::map<int, std::unique_ptr<TextDocument>> documents;

  ~BenchState() {
    if (!scratch.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(scratch, ignored);
    }
  }
};

BenchState& State() {
  static BenchState state;
  return state;
}

}  // namespace

void PrepareProgram(const std::string& programPath) {
  RunModuleInitializations(programPath);
  SetInteractiveMode(false);
  RedirectConsole(&State().console);
}

const std::string& ScratchDirectory() {
  BenchState& state = State();
  if (state.scratch.empty()) {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string
    // and holds the real directory name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "tolmar-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    state.scratch = pattern + "/";
  }
  return state.scratch;
}

TextDocument& SyntheticDocument(int lineCount) {
  // This refers to the map's own slot: a size not seen before gets a null pointer there, which the
  // assignment below fills for later calls.
  std::unique_ptr<TextDocument>& document = State().documents[lineCount];
  if (document == nullptr) {
    document = DocumentOf(SyntheticUnit(lineCount), ScratchDirectory() + "synth.pas");
  }
  return *document;
}

void DiscardConsole() {
  State().console.clear();
}

}  // namespace tolmar::bench
