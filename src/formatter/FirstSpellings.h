// The first spelling of each identifier a reformat run meets, for the echo-first case:
// words are told apart by their letters without their case, as CompareText tells them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolmar {

class FirstSpellings {
 public:
  // The spelling stored for word; word itself, stored, when no spelling of it is.
  const std::string& Enter(std::string_view word);
  // Forgets every spelling and frees their memory.
  void Clear();
  // Every stored spelling, sorted by CompareText.
  std::vector<std::string> Sorted() const;

 private:
  // A slot of the open-addressed hash table: the hash of its spelling and the spelling's
  // index + 1; 0 marks a free slot.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;
  };

  void Grow();

  std::vector<std::string> spellings_;  // in the order they were first met
  std::vector<Slot> slots_;             // a power of two, never more than half in use
};

}  // namespace tolmar
