// Spellings of identifiers found by their letters without their case, as CompareText tells
// words apart: the first spellings a reformat run meets (echo-first case) and the index of
// the user's dictionary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolmar {

class SpellingTable {
 public:
  // The stored spelling of word; nullptr when none is stored.
  const std::string* Find(std::string_view word) const;
  // The stored spelling of word; word itself, stored, when none is.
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

  // The slot holding word's spelling, or the free slot where it would go.
  std::size_t SlotOf(std::string_view word, std::uint32_t hash) const;
  void Grow();

  std::vector<std::string> spellings_;  // in the order they were stored
  std::vector<Slot> slots_;             // a power of two, never more than half in use
};

}  // namespace tolmar
