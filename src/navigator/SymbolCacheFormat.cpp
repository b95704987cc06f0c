// Writing and reading the declaration table in the cache file's stream layout.
#include "navigator/SymbolCacheFormat.h"

#include <utility>
#include <vector>

#include "navigator/ObjectStream.h"

namespace tolmar {

namespace {

// The smallest stream entry of a record: type number, empty name and seven fields.
constexpr std::size_t MinRecordEntry = 2 + 1 + 1 + 1 + 4 + 4 + 2 + 1 + 2;
// The smallest entry of a unit name: type number and an empty name.
constexpr std::size_t MinUnitEntry = 2 + 1;

// Column goes before line, four bytes in all; ReadPosition depends on this order.
void WritePosition(ObjectWriter& out, TextPosition position) {
  out.Int16(position.Column);
  out.Int16(position.Line);
}

// The order and width of the fields are the file's layout: a change here needs the same change in
// ReadRecord and MinRecordEntry. The fixed parts add up to 18 bytes, so a record with a
// five-letter name takes 23.
void WriteRecord(ObjectWriter& out, const SymbolRecord& record) {
  out.Word(streamtype::SymbolRecord);
  out.ShortString(record.Name);
  out.Byte(record.Code);
  out.Byte(record.Kind);
  WritePosition(out, record.Position);
  WritePosition(out, record.ScopeEnd);
  out.Int16(record.RecordDepth);
  out.Byte(record.RoutineDepth);
  out.Int16(record.Reserved);
}

template <class T>
void WriteListHeader(ObjectWriter& out, const GrowableList<T>& list) {
  // Room and growth step are stored beside the count so that ReadList can set up the list with the
  // same ones.
  out.Int16(static_cast<std::int16_t>(list.Count()));
  out.Int16(static_cast<std::int16_t>(list.Capacity()));
  out.Int16(static_cast<std::int16_t>(list.GrowthStep()));
}

bool ReadPosition(ObjectReader& in, TextPosition& position) {
  return in.Int16(position.Column) && in.Int16(position.Line);
}

bool ReadRecord(ObjectReader& in, SymbolRecord& record) {
  std::uint16_t type = 0;
  if (!in.Word(type) || type != streamtype::SymbolRecord) return false;
  // && evaluates from left to right, so the fields are read in exactly the order WriteRecord
  // stored them, and the first failure ends the record.
  return in.ShortString(record.Name) && in.Byte(record.Code) && in.Byte(record.Kind) &&
         ReadPosition(in, record.Position) && ReadPosition(in, record.ScopeEnd) &&
         in.Int16(record.RecordDepth) && in.Byte(record.RoutineDepth) && in.Int16(record.Reserved);
}

bool ReadUnitName(ObjectReader& in, std::string& name) {
  std::uint16_t type = 0;
  if (!in.Word(type) || type != streamtype::UnitName) return false;
  return in.ShortString(name);
}

// The fields are signed as in the stream, so a damaged header can yield negative numbers, which
// ReadListHeader has to turn down.
struct ListHeader {
  std::int16_t count = 0;
  std::int16_t capacity = 0;
  std::int16_t step = 0;
};

// The header of a stored list whose entries take at least minEntry bytes each: the
// count must fit in what remains before any entry is read.
bool ReadListHeader(ObjectReader& in, std::size_t minEntry, ListHeader& header) {
  if (!in.Int16(header.count) || !in.Int16(header.capacity) || !in.Int16(header.step)) {
    return false;
  }
  // With count at least 0 and capacity at least count, neither is negative after this, which the
  // conversion to size_t below needs. The growth step is not checked here; that is left to Restore
  // in ReadList.
  if (header.count < 0 || header.count > header.capacity || header.capacity > MaxListItems) {
    return false;
  }
  // A header claiming 1000 records needs at least 1000 * 18 = 18000 bytes; with only 500 remaining
  // it is refused before a list is set up for it.
  return static_cast<std::size_t>(header.count) * minEntry <= in.Remaining();
}

template <class T, class ReadEntry>
bool ReadList(ObjectReader& in, std::size_t minEntry, GrowableList<T>& list, ReadEntry readEntry) {
  ListHeader header;
  if (!ReadListHeader(in, minEntry, header)) return false;
  // Entries are gathered in a local list, so the caller's list changes only once the last entry
  // has been read.
  GrowableList<T> result(header.capacity, header.step);
  if (!result.Restore(header.capacity, header.step)) return false;
  for (int i = 0; i < header.count; ++i) {
    T item{};
    if (!readEntry(in, item) || !result.Append(std::move(item))) return false;
  }
  list = std::move(result);
  return true;
}

}  // namespace

std::string WriteSymbolCacheObject(const DeclarationTable& table) {
  ObjectWriter out;
  out.Word(streamtype::DeclarationTable);
  WriteListHeader(out, table.Records);
  for (const SymbolRecord& record : table.Records) WriteRecord(out, record);
  // The size is written separately because Raw stores none. The array has no type number of its
  // own, and the reader expects it between the two lists.
  out.Int16(static_cast<std::int16_t>(table.LineDepths.size()));
  out.Raw(table.LineDepths);
  WriteListHeader(out, table.UsedUnits);
  for (const std::string& name : table.UsedUnits) {
    out.Word(streamtype::UnitName);
    out.ShortString(name);
  }
  return out.Bytes();
}

bool ReadSymbolCacheObject(std::string_view bytes, DeclarationTable& table, int expectedLines) {
  ObjectReader in(bytes);
  DeclarationTable result;
  std::uint16_t type = 0;
  if (!in.Word(type) || type != streamtype::DeclarationTable) return false;
  if (!ReadList(in, MinRecordEntry, result.Records, ReadRecord)) return false;
  std::int16_t lines = 0;
  if (!in.Int16(lines) || lines < 0) return false;
  // A different line count means the table describes another state of the text. The default of -1
  // skips this comparison.
  if (expectedLines >= 0 && lines != expectedLines) return false;
  if (!in.Raw(static_cast<std::size_t>(lines), result.LineDepths)) return false;
  result.HasLineDepths = true;
  if (!ReadList(in, MinUnitEntry, result.UsedUnits, ReadUnitName)) return false;
  // Bytes left over mean that the file is not exactly one object, so even a table that was read
  // completely is refused.
  if (!in.AtEnd()) return false;
  // The caller's table is first touched here, after the last check, so a false return leaves it as
  // it was.
  table = std::move(result);
  return true;
}

}  // namespace tolmar
