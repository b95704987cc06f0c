// The byte stream of typed objects that cache files are made of: 16-bit type numbers,
// little-endian integers and strings written as a length byte and their characters.
// The reader checks every read against what remains, so no stored file can make it
// read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolmar {

class ObjectWriter {
 public:
  void Byte(std::uint8_t value);
  void Word(std::uint16_t value);
  void Int16(std::int16_t value);
  // A length byte and the characters; text longer than 255 characters is cut.
  void ShortString(std::string_view text);
  void Raw(const std::vector<std::uint8_t>& bytes);

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Each read returns false, and stores 0 or nothing, when the stream does not hold what is
// asked for; after the first such failure every later read fails too.
class ObjectReader {
 public:
  explicit ObjectReader(std::string_view bytes) : bytes_(bytes) {}

  bool Byte(std::uint8_t& value);
  bool Word(std::uint16_t& value);
  bool Int16(std::int16_t& value);
  bool ShortString(std::string& text);
  // Exactly count bytes.
  bool Raw(std::size_t count, std::vector<std::uint8_t>& bytes);

  std::size_t Remaining() const { return failed_ ? 0 : bytes_.size() - offset_; }
  bool AtEnd() const { return !failed_ && offset_ == bytes_.size(); }
  bool Failed() const { return failed_; }

 private:
  bool Take(std::size_t count);

  std::string_view bytes_;
  std::size_t offset_ = 0;
  bool failed_ = false;
};

}  // namespace tolmar
