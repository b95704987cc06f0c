// Fuzz target: a symbol cache object of any bytes. What the reader accepts must be safe for
// the navigator's lookups and must be written back as the very bytes it was read from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSession.h"
#include "navigator/SymbolCacheFormat.h"

using namespace tolmar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrepareSession();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DeclarationTable table;
  table.Records.Append(SymbolRecord{});
  const DeclarationTable before = table;
  if (!ReadSymbolCacheObject(bytes, table)) {
    if (!(table == before)) fuzz::Violation("a refused cache object changed the table");
    return 0;
  }
  fuzz::ExerciseLookups(table);
  const std::string written = WriteSymbolCacheObject(table);
  if (written != bytes) fuzz::Violation("an accepted cache object is written back otherwise");
  DeclarationTable reread;
  if (!ReadSymbolCacheObject(written, reread, static_cast<int>(table.LineDepths.size()))) {
    fuzz::Violation("a written cache object is refused");
  }
  if (!(reread == table)) fuzz::Violation("a written cache object reads back as another table");
  return 0;
}
