// The lines of a document in one block.
#include "document/LineStore.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tolmar {

void LineStore::Append(std::string_view text) {
  const Record record = Store(text);
  records_.push_back(record);
}

void LineStore::Insert(int index, std::string_view text) {
  const Record record = Store(text);
  records_.insert(records_.begin() + index, record);
}

void LineStore::Replace(int index, std::string_view text) {
  // The cursor line is stored again whenever the cursor leaves it, mostly unchanged: the
  // text is then not written again.
  if (Line(index) == text) return;
  const Record record = Store(text);
  records_[static_cast<std::size_t>(index)] = record;
}

void LineStore::Remove(int index) {
  records_.erase(records_.begin() + index);
}

std::span<char> LineStore::AppendRoom(std::size_t gap, std::size_t wanted) {
  if (capacity_ - used_ < gap + wanted) Rebuild(gap + wanted);
  return {block_.get() + used_ + gap, capacity_ - used_ - gap};
}

bool LineStore::operator==(const LineStore& other) const {
  if (Count() != other.Count()) return false;
  for (int i = 0; i < Count(); ++i) {
    if (Line(i) != other.Line(i)) return false;
  }
  return true;
}

LineStore::Record LineStore::Store(std::string_view text) {
  const std::size_t length = text.size();
  // Kept until text, which may view one of its lines, has been copied.
  std::unique_ptr<char[]> previous;
  if (capacity_ - used_ < length + 1) previous = Rebuild(length + 1);
  char* const at = block_.get() + used_;
  if (length != 0) std::memmove(at, text.data(), length);
  at[length] = '\0';
  const Record record{static_cast<std::uint32_t>(used_), static_cast<std::uint32_t>(length)};
  used_ += length + 1;
  return record;
}

std::unique_ptr<char[]> LineStore::Rebuild(std::size_t needed) {
  std::size_t live = 0;
  for (const Record& record : records_) live += record.length + 1;
  const std::size_t capacity = live + std::max(needed, live);
  std::unique_ptr<char[]> block = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t at = 0;
  for (Record& record : records_) {
    // With its NUL.
    std::memcpy(block.get() + at, block_.get() + record.offset, record.length + 1);
    record.offset = static_cast<std::uint32_t>(at);
    at += record.length + 1;
  }
  block_.swap(block);
  used_ = at;
  capacity_ = capacity;
  return block;
}

}  // namespace tolmar
