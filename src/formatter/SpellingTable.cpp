// Spellings in an open-addressed hash table keyed without letter case: every identifier a
// run writes is looked up, so a lookup is one hash over the word and, mostly, one comparison.
#include "formatter/SpellingTable.h"

#include <algorithm>
#include <cstring>

#include "core/StringHelpers.h"

namespace tolmar {

namespace {

constexpr std::size_t FirstSlotCount = 256;

// The letters a spelling is known by: without its trailing blanks, which CompareText does
// not tell apart from the end of the text.
std::string_view SpellingKey(std::string_view word) {
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  return word;
}

// FNV-1a over the key two characters at a time, each folded by clearing bit 5: that maps
// 'a'..'z' onto 'A'..'Z' as UpCase does, so every two spellings CompareText finds equal hash
// alike; the few other characters it merges ('@' and '`') only share a hash, which the
// comparison then tells apart. Two characters a step halve the chain of multiplications
// every identifier written waits for; the last shift brings the high bits, which the second
// character of each pair reaches, down to the slot index.
std::uint32_t SpellingHash(std::string_view word) {
  const std::string_view key = SpellingKey(word);
  const auto at = [&key](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(key[i]));
  };
  std::uint32_t hash = 2166136261u;
  std::size_t i = 0;
  for (; i + 2 <= key.size(); i += 2) {
    hash = (hash ^ ((at(i) | at(i + 1) << 8) & 0xDFDFu)) * 16777619u;
  }
  if (i < key.size()) hash = (hash ^ (at(i) & 0xDFu)) * 16777619u;
  return hash ^ (hash >> 16);
}

bool SameSpelling(std::string_view a, std::string_view b) {
  // Most words are written as they were first met: that takes one plain comparison.
  return a == b || CompareText(a, b) == CompareResult::equal;
}

}  // namespace

// The length before each spelling in text_.
constexpr std::size_t LengthSize = sizeof(std::uint32_t);

inline std::string_view SpellingTable::SpellingAt(std::uint32_t place) const {
  const char* record = text_.data() + (place - 1);
  std::uint32_t length = 0;
  std::memcpy(&length, record, LengthSize);
  return std::string_view(record + LengthSize, length);
}

inline std::size_t SpellingTable::SlotOf(std::string_view word, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  for (; slots_[i].place != 0; i = (i + 1) & mask) {
    const Slot slot = slots_[i];
    if (slot.hash == hash && SameSpelling(SpellingAt(slot.place), word)) return i;
  }
  return i;
}

std::optional<std::string_view> SpellingTable::Find(std::string_view word) const {
  if (slots_.empty()) return std::nullopt;
  const Slot slot = slots_[SlotOf(word, SpellingHash(word))];
  if (slot.place == 0) return std::nullopt;
  return SpellingAt(slot.place);
}

std::string_view SpellingTable::Enter(std::string_view word) {
  if (slots_.empty()) slots_.resize(FirstSlotCount);
  const std::uint32_t hash = SpellingHash(word);
  Slot& slot = slots_[SlotOf(word, hash)];
  if (slot.place != 0) return SpellingAt(slot.place);
  const auto place = static_cast<std::uint32_t>(text_.size() + 1);
  const auto length = static_cast<std::uint32_t>(word.size());
  char lengthBytes[LengthSize];
  std::memcpy(lengthBytes, &length, LengthSize);
  text_.append(lengthBytes, LengthSize);
  text_.append(word);
  slot = Slot{hash, place};
  ++count_;
  if (count_ * 2 > slots_.size()) Grow();
  return SpellingAt(place);
}

void SpellingTable::Clear() {
  text_ = {};
  count_ = 0;
  slots_ = {};
}

std::vector<std::string> SpellingTable::Sorted() const {
  std::vector<std::string> sorted;
  sorted.reserve(count_);
  for (std::size_t at = 0; at < text_.size();) {
    const std::string_view spelling = SpellingAt(static_cast<std::uint32_t>(at + 1));
    sorted.emplace_back(spelling);
    at += LengthSize + spelling.size();
  }
  std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return CompareText(a, b) == CompareResult::less;
  });
  return sorted;
}

// Twice the slots, every spelling placed again by its hash.
void SpellingTable::Grow() {
  std::vector<Slot> grown(slots_.size() * 2);
  const std::size_t mask = grown.size() - 1;
  for (const Slot slot : slots_) {
    if (slot.place == 0) continue;
    std::size_t i = slot.hash & mask;
    while (grown[i].place != 0) i = (i + 1) & mask;
    grown[i] = slot;
  }
  slots_ = std::move(grown);
}

}  // namespace tolmar
