// Fuzz target: a dictionary file of any bytes, loaded by a reformat run that uses it and
// prompts for new words (the prompt answers with the word as it stands), the output checked
// for the source's tokens, the grown dictionary saved and read back as it was saved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSession.h"
#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "formatter/Dictionary.h"
#include "formatter/ParserState.h"
#include "style/StyleSettings.h"

using namespace tolmar;

namespace {

std::vector<std::string> Entries() {
  std::vector<std::string> entries;
  for (int i = 0; i < DictionaryCount(); ++i) entries.push_back(DictionaryEntry(i));
  return entries;
}

void WriteDictionaryStyle() {
  ResetSettings();
  StyleSettings style;
  style.UseDictionary = 1;
  style.PromptNewWords = 1;
  style.IdentifierCase = CaseAsIs;
  const StyleBytes image = style.ToBytes();
  fuzz::WriteBytes(PreferenceFileName(),
                   std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrepareSession();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string dictionary = DictionaryFileName();
  fuzz::WriteBytes(dictionary, bytes);
  WriteDictionaryStyle();
  ClearDictionary();

  // Interactive, so that a run may ask for new words: without a dialog the answer is the
  // word unchanged, and every box answers as a batch would.
  SetInteractiveMode(true);
  const std::string source = std::string(TOLMAR_FIXTURES) + "/formatter/" +
                             (size % 2 == 0 ? "objects.pas" : "worked_example.pas");
  const std::string output = fuzz::WorkFile("SOURCE.TLR");
  fuzz::ResetRunState();
  Parser().Mode = ParseMode::Reformat;
  LoadDictionary();
  const std::vector<std::string> loaded = Entries();
  for (std::string word : loaded) FindInDictionary(word);
  fuzz::ResetRunState();

  // The run saves the words it added when it ends; the file then holds them all.
  const bool done = fuzz::ReformatAndCompare(source, output, false);
  SetInteractiveMode(false);
  if (done && !DictionaryModified()) {
    const std::vector<std::string> grown = Entries();
    ClearDictionary();
    Parser().Mode = ParseMode::Reformat;
    LoadDictionary();
    if (Entries() != grown) fuzz::Violation("a saved dictionary reads back otherwise");
  }
  ClearDictionary();
  fuzz::RemoveFile(fuzz::WorkFile("SOURCE.TLR"));
  fuzz::RemoveFile(PreferenceFileName());
  fuzz::ResetRunState();
  return 0;
}
