// Spellings of identifiers found by their letters without their case, as CompareText tells
// words apart: the first spellings a reformat run meets (echo-first case) and the index of
// the user's dictionary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolmar {

class SpellingTable {
 public:
  // The stored spelling of word; none when none is stored. The view is valid until the next
  // Enter or Clear, or is word itself when that is the stored spelling's text.
  std::optional<std::string_view> Find(std::string_view word) const;
  // The stored spelling of word; word itself, stored, when none is. The view is valid until
  // the next Enter or Clear, or is word itself when that is the stored spelling's text.
  std::string_view Enter(std::string_view word);
  // Forgets every spelling and frees their memory.
  void Clear();
  // Every stored spelling, sorted by CompareText.
  std::vector<std::string> Sorted() const;

 private:
  // A slot of the open-addressed hash table: the hash of its spelling, where the spelling's
  // record begins in text_, + 1 (0 marks a free slot), and its exact key.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t place = 0;
    std::uint64_t exactKey = 0;
  };
  // Where a lookup ended: the slot holding word's spelling (or the free slot where it would
  // go), and whether the spelling is word's very text.
  struct Probe {
    std::size_t slot = 0;
    bool exact = false;
  };

  // What a lookup knows of a word before it reads the table, from one read of its first
  // bytes: its hash and its exact key (the first seven bytes and the length).
  struct WordKeys {
    std::uint32_t hash = 0;
    std::uint64_t exactKey = 0;
  };

  // The spelling whose record begins at place - 1.
  std::string_view SpellingAt(std::uint32_t place) const;
  static WordKeys KeysOf(std::string_view word);
  // Enter beyond the word's first slot. Out of line, so that Enter stays short.
  [[gnu::noinline]] std::string_view EnterProbing(std::string_view word);
  Probe SlotOf(std::string_view word, const WordKeys& keys) const;
  // Stores word, not stored yet, with its keys in the free slot; gives the stored spelling.
  // Out of line, so that a lookup of a stored word (most lookups) does not pay for it.
  [[gnu::noinline]] std::string_view Store(std::string_view word, const WordKeys& keys,
                                           std::size_t slot);
  void Grow();

  // The spellings in the order they were stored, one record each: the length in four bytes,
  // then the letters. In one block, so that a lookup reads its slot and then the spelling
  // right where the slot points, and storing a spelling allocates nothing of its own.
  std::string text_;
  std::size_t count_ = 0;   // spellings stored
  std::vector<Slot> slots_; // a power of two, never more than half in use
};

}  // namespace tolmar
