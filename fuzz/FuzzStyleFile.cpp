// Fuzz target: a preference file of any bytes, loaded as every run loads it, validated and
// saved as a dialog's OK saves it, and a reformat run of a fixture with that style, whose
// output must hold the fixture's tokens. A byte past the 279 of the record picks the fixture.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSession.h"
#include "core/ProgramFiles.h"
#include "platform/FileEntry.h"
#include "style/StyleSettings.h"

using namespace tolmar;

namespace {

const std::vector<std::string>& Fixtures() {
  static const std::vector<std::string> names = {
      "worked_example",  "objects",        "asm_inline",      "case_else",
      "labels",          "loops",          "as_is",           "mem_colon",
      "typed_constants", "unit_interface", "variant_records", "text_after_end"};
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrepareSession();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string preference = PreferenceFileName();
  fuzz::WriteBytes(preference, bytes);

  // Saving validates: a refused style stays as loaded and writes nothing; an accepted one
  // is written whole and reads back as the same record.
  LoadSettings(preference);
  const StyleSettings loaded = Style();
  const std::string saved = fuzz::WorkFile("SAVED.STY");
  fuzz::RemoveFile(saved);
  SaveSettings(saved);
  if (Style() != loaded) fuzz::Violation("saving a loaded style changed it");
  if (OrdinaryFileSize(saved) >= 0) {
    if (OrdinaryFileSize(saved) != static_cast<std::int64_t>(StyleRecordSize)) {
      fuzz::Violation("a saved style is not one whole record");
    }
    LoadSettings(saved);
    if (Style() != loaded) fuzz::Violation("a saved style reads back as another record");
  }
  fuzz::ResetRunState();

  const std::size_t pick = size > StyleRecordSize ? data[StyleRecordSize] % Fixtures().size() : 0;
  const std::string source =
      std::string(TOLMAR_FIXTURES) + "/formatter/" + Fixtures()[pick] + ".pas";
  fuzz::ReformatAndCompare(source, fuzz::WorkFile("SOURCE.TLR"));
  fuzz::RemoveFile(preference);
  ResetSettings();
  return 0;
}
