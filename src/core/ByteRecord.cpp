// Numbers as their eight bytes in this machine's order: a record never leaves the program
// and its own copies.
#include "core/ByteRecord.h"

#include <cstring>

namespace tolmar {

void ByteRecordWriter::Number(std::uint64_t value) {
  bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void ByteRecordWriter::Text(std::string_view text) {
  Number(text.size());
  bytes_.append(text);
}

bool ByteRecordReader::Number(std::uint64_t& value) {
  if (bytes_.size() < sizeof value) return false;
  std::memcpy(&value, bytes_.data(), sizeof value);
  bytes_.remove_prefix(sizeof value);
  return true;
}

bool ByteRecordReader::Text(std::string& text) {
  std::uint64_t size = 0;
  if (!Number(size) || size > bytes_.size()) return false;
  text.assign(bytes_.substr(0, static_cast<std::size_t>(size)));
  bytes_.remove_prefix(static_cast<std::size_t>(size));
  return true;
}

}  // namespace tolmar
