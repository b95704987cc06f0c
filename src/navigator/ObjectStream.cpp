// Little-endian encoding and bounds-checked decoding of stream objects.
#include "navigator/ObjectStream.h"

namespace tolmar {

void ObjectWriter::Byte(std::uint8_t value) {
  bytes_.push_back(static_cast<char>(value));
}

void ObjectWriter::Word(std::uint16_t value) {
  // The low byte goes first: 258 (0x0102) is stored as 02 01, the order in which
  // ObjectReader::Word puts it together again.
  Byte(static_cast<std::uint8_t>(value & 0xFF));
  Byte(static_cast<std::uint8_t>(value >> 8));
}

void ObjectWriter::Int16(std::int16_t value) {
  Word(static_cast<std::uint16_t>(value));
}

void ObjectWriter::ShortString(std::string_view text) {
  // The cut must come before the length byte: for 300 characters the byte would otherwise hold 300
  // - 256 = 44 with 300 characters behind it, and the reader would lose its place.
  text = text.substr(0, 255);
  Byte(static_cast<std::uint8_t>(text.size()));
  bytes_.append(text);
}

void ObjectWriter::Raw(const std::vector<std::uint8_t>& bytes) {
  // No length is stored, so the caller has to write the count itself beforehand.
  bytes_.append(bytes.begin(), bytes.end());
}

bool ObjectReader::Take(std::size_t count) {
  // Comparing with the difference avoids the overflow that offset_ + count could have, and the
  // difference cannot wrap because offset_ never passes the end. Take only checks; its callers
  // advance offset_ themselves.
  if (failed_ || bytes_.size() - offset_ < count) {
    failed_ = true;
    return false;
  }
  return true;
}

bool ObjectReader::Byte(std::uint8_t& value) {
  value = 0;
  if (!Take(1)) return false;
  value = static_cast<std::uint8_t>(bytes_[offset_++]);
  return true;
}

bool ObjectReader::Word(std::uint16_t& value) {
  value = 0;
  if (!Take(2)) return false;
  // The casts keep a byte of 0x80 or more from being sign-extended where char is signed, which
  // would spoil the combined value.
  const auto low = static_cast<std::uint8_t>(bytes_[offset_]);
  const auto high = static_cast<std::uint8_t>(bytes_[offset_ + 1]);
  offset_ += 2;
  value = static_cast<std::uint16_t>(low | (high << 8));
  return true;
}

bool ObjectReader::Int16(std::int16_t& value) {
  std::uint16_t word = 0;
  const bool ok = Word(word);
  value = static_cast<std::int16_t>(word);
  return ok;
}

bool ObjectReader::ShortString(std::string& text) {
  text.clear();
  std::uint8_t length = 0;
  if (!Byte(length) || !Take(length)) return false;
  text.assign(bytes_.substr(offset_, length));
  offset_ += length;
  return true;
}

bool ObjectReader::Raw(std::size_t count, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  if (!Take(count)) return false;
  bytes.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(offset_),
               bytes_.begin() + static_cast<std::ptrdiff_t>(offset_ + count));
  offset_ += count;
  return true;
}

}  // namespace tolmar
