// A record of numbers and texts as bytes, for what a worker process hands to the program
// that made it: each text after its length, and every length checked against what remains
// when the record is read back, so that a cut record is refused rather than overread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolmar {

class ByteRecordWriter {
 public:
  void Number(std::uint64_t value);
  void Text(std::string_view text);
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

class ByteRecordReader {
 public:
  explicit ByteRecordReader(std::string_view bytes) : bytes_(bytes) {}
  // Each is false when the rest of the record is too short for it.
  bool Number(std::uint64_t& value);
  bool Text(std::string& text);
  bool AtEnd() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

}  // namespace tolmar
