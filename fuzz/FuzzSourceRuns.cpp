// Fuzz target: a source file of any bytes, loaded as File Open loads it, then a Reformat run
// (whose output must hold the source's tokens), a Traversal run with the lookups over its
// table, and Select Block runs from keywords of the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSession.h"

using namespace tolmar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrepareSession();
  const std::string source = fuzz::WorkFile("SOURCE.PAS");
  fuzz::WriteBytes(source, std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::ReformatAndCompare(source, fuzz::WorkFile("SOURCE.TLR"));

  std::unique_ptr<TextDocument> document = fuzz::LoadDocument(source);
  if (document == nullptr) fuzz::Violation("the source file cannot be read again");
  fuzz::TraverseDocument(*document);
  fuzz::ExerciseLookups(document->Symbols);
  fuzz::SelectBlocks(*document, 4);
  fuzz::ResetRunState();
  return 0;
}
