// Spellings in an open-addressed hash table keyed without letter case: every identifier a
// run writes is looked up, so a lookup is one hash over the word and, mostly, one comparison.
#include "formatter/SpellingTable.h"

#include <algorithm>
#include <bit>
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

// The first seven bytes of word and its length (255 for any longer) in one number, so that
// a slot tells whether its spelling is word's very text without reading the spelling: for
// words of at most seven bytes, equal keys are equal words. Most identifiers are that
// short, and the spelling is then read only when it differs in case. The bytes are read by
// at most two loads of a fixed size, which may overlap but never pass the word's end.
inline std::uint64_t ExactKey(std::string_view word) {
  static_assert(std::endian::native == std::endian::little,
                "the overlapping loads place the bytes in order on a little-endian machine");
  const std::size_t n = word.size();
  const char* p = word.data();
  std::uint64_t bytes = 0;
  if (n >= 8) {
    std::memcpy(&bytes, p, 8);
    bytes &= 0x00FFFFFFFFFFFFFFu;
  } else if (n >= 4) {
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + n - 4, 4);
    bytes = head | static_cast<std::uint64_t>(tail) << (8 * (n - 4));
  } else if (n > 0) {
    const auto at = [p](std::size_t i) {
      return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    };
    bytes = at(0) | at(n / 2) | at(n - 1);
  }
  return bytes | static_cast<std::uint64_t>(std::min<std::size_t>(n, 255)) << 56;
}

// Words of more than seven bytes have keys that tell only their first seven apart.
constexpr std::size_t LongestExactKey = 7;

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

// No two stored spellings are equal by SameSpelling, so the one slot that holds word's
// spelling is the same whether found by its exact key or by the comparison.
inline SpellingTable::Probe SpellingTable::SlotOf(std::string_view word,
                                                  std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint64_t exactKey = ExactKey(word);
  std::size_t i = hash & mask;
  for (; slots_[i].place != 0; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.hash != hash) continue;
    if (slot.exactKey == exactKey &&
        (word.size() <= LongestExactKey || SpellingAt(slot.place) == word)) {
      return Probe{i, true};
    }
    if (SameSpelling(SpellingAt(slot.place), word)) return Probe{i, false};
  }
  return Probe{i, false};
}

std::optional<std::string_view> SpellingTable::Find(std::string_view word) const {
  if (slots_.empty()) return std::nullopt;
  const Probe probe = SlotOf(word, SpellingHash(word));
  const Slot& slot = slots_[probe.slot];
  if (slot.place == 0) return std::nullopt;
  return probe.exact ? word : SpellingAt(slot.place);
}

std::string_view SpellingTable::Enter(std::string_view word) {
  if (slots_.empty()) slots_.resize(FirstSlotCount);
  const std::uint32_t hash = SpellingHash(word);
  const Probe probe = SlotOf(word, hash);
  Slot& slot = slots_[probe.slot];
  if (slot.place != 0) return probe.exact ? word : SpellingAt(slot.place);
  const auto place = static_cast<std::uint32_t>(text_.size() + 1);
  const auto length = static_cast<std::uint32_t>(word.size());
  char lengthBytes[LengthSize];
  std::memcpy(lengthBytes, &length, LengthSize);
  text_.append(lengthBytes, LengthSize);
  text_.append(word);
  slot = Slot{hash, place, ExactKey(word)};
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
