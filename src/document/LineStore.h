// The text of a document's lines: one block of characters and a record per line of where
// its text lies in the block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tolmar {

// Loading reads a file into the block and leaves most lines where they were read, so that a
// document of thousands of lines costs two allocations (and two frees) instead of one per
// line. Every line's text is followed in the block by a NUL. An edited line's text is
// written after the others; the text it replaces stays in the block, unused, until the block
// is full, when the lines are copied into a new block without it.
//
// A view of a line is valid until the next change of the store (an edit may move every line).
class LineStore {
 public:
  int Count() const { return static_cast<int>(records_.size()); }
  // Line index (0 <= index < Count()); the character just past its end is a NUL.
  std::string_view Line(int index) const {
    const Record record = records_[static_cast<std::size_t>(index)];
    return {block_.get() + record.offset, record.length};
  }

  // Room for lines records, so that adding lines up to that count moves no record.
  std::size_t RecordCapacity() const { return records_.capacity(); }
  void ReserveRecords(std::size_t lines) { records_.reserve(lines); }

  // Each takes a text that views one of the store's own lines as well as any other.
  void Append(std::string_view text);
  void Insert(int index, std::string_view text);
  void Replace(int index, std::string_view text);
  void Remove(int index);

  // Free space of at least wanted bytes, gap bytes past the stored text, for text to be put
  // there and then appended (the block grows when needed; its bytes there are undefined).
  // A text from elsewhere is appended in front of the room: while it fits in front of the
  // room's part still to be appended from, the room stays where it is.
  std::span<char> AppendRoom(std::size_t gap, std::size_t wanted);
  // Appends a text that lies in the room, with a byte of the room free past it for its NUL:
  // it stays where it lies (no copy: most lines of a file stay where they were read), and
  // the bytes in front of it are left unused.
  void AppendInRoom(std::string_view text) {
    const auto offset = static_cast<std::size_t>(text.data() - block_.get());
    block_[offset + text.size()] = '\0';
    used_ = offset + text.size() + 1;
    records_.push_back(
        Record{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(text.size())});
  }

  bool operator==(const LineStore& other) const;

 private:
  struct Record {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };

  // Writes text and its NUL after the stored text and returns its record.
  Record Store(std::string_view text);
  // Copies the lines into a new block, without the text no line uses any more, with at
  // least needed bytes free after them (and at least as many as the lines take, so that
  // edits rebuild the block seldom). Returns the old block.
  std::unique_ptr<char[]> Rebuild(std::size_t needed);

  std::unique_ptr<char[]> block_;
  std::size_t used_ = 0;      // the bytes of the block written so far, unused text included
  std::size_t capacity_ = 0;  // the size of the block
  std::vector<Record> records_;
};

}  // namespace tolmar
