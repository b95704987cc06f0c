// The corpus check's token comparison: does a reformatted file hold the same tokens as its
// source, and does a source load whole.
//
//   CorpusTokens [--style FILE] SOURCE RESULT   exit 0 same tokens, 1 different (one line on
//                                               standard output says where), 3 the source
//                                               loses text on loading
//   CorpusTokens [--style FILE] --cut SOURCE    exit 0 loads whole, 3 loading cuts text
//
// Exit 2 for a wrong command line or a file that cannot be read.
#include <iostream>
#include <string>
#include <vector>

#include "corpus/CorpusTokenStream.h"
#include "platform/PathSearch.h"

namespace {

int Usage() {
  std::cerr << "usage: CorpusTokens [--style FILE] SOURCE RESULT\n"
               "       CorpusTokens [--style FILE] --cut SOURCE\n";
  return 2;
}

bool Readable(const tolmar::corpus::TokenStream& stream, const std::string& name) {
  if (stream.LoadResult == 0) return true;
  std::cout << "cannot read " << name << " (result " << stream.LoadResult << ")\n";
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace tolmar::corpus;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string styleFile;
  if (arguments.size() >= 2 && arguments[0] == "--style") {
    styleFile = arguments[1];
    arguments.erase(arguments.begin(), arguments.begin() + 2);
  }
  const bool cutOnly = !arguments.empty() && arguments[0] == "--cut";
  if (cutOnly) arguments.erase(arguments.begin());
  if (arguments.size() != (cutOnly ? 1u : 2u)) return Usage();

  PrepareTokenizer(tolmar::ProgramFilePath(), styleFile);
  const TokenStream source = ReadTokenStream(arguments[0]);
  if (!Readable(source, arguments[0])) return 2;
  if (source.CutOnLoad) {
    std::cout << arguments[0] << " loses text on loading\n";
    return 3;
  }
  if (cutOnly) return 0;

  const TokenStream result = ReadTokenStream(arguments[1]);
  if (!Readable(result, arguments[1])) return 2;
  if (result.CutOnLoad) {
    std::cout << arguments[1] << " loses text on loading\n";
    return 1;
  }
  const StreamDifference difference = CompareTokenStreams(source, result);
  if (difference.Same) return 0;
  std::cout << difference.Description << "\n";
  return 1;
}
