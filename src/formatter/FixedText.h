// Text of at most Room characters kept in place, for text that is rebuilt again and again
// (the output line being assembled, the last line written): it never allocates.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "formatter/ShortCopy.h"

namespace tolmar {

template <std::size_t Room>
class FixedText {
 public:
  std::string_view View() const { return std::string_view(chars_.data(), size_); }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  char Back() const { return chars_[size_ - 1]; }

  // Appends text; what does not fit into the room is cut.
  void Append(std::string_view text) {
    const std::size_t n = std::min(text.size(), Room - size_);
    if (n == 1) {
      chars_[size_] = text[0];  // the most frequent piece (a blank, most symbols), no call
    } else {
      std::copy_n(text.data(), n, chars_.data() + size_);
    }
    size_ += n;
  }
  // Appends text that fits into the room.
  void AppendFitting(std::string_view text) {
    if (text.size() == 1) {
      chars_[size_] = text[0];  // the most frequent piece (a blank, most symbols)
    } else {
      CopyText(chars_.data() + size_, text.data(), text.size());
    }
    size_ += text.size();
  }
  // Appends one character, when there is room for it.
  void Append(char c) {
    if (size_ < Room) chars_[size_++] = c;
  }
  // Takes text (cut to the room) in place of what it held; text must not be a view of it.
  void Assign(std::string_view text) {
    size_ = 0;
    Append(text);
  }
  // Keeps the first size characters.
  void Truncate(std::size_t size) { size_ = std::min(size, size_); }
  void Clear() { size_ = 0; }

 private:
  std::array<char, Room> chars_{};
  std::size_t size_ = 0;
};

}  // namespace tolmar
