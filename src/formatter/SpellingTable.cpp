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

// The first min(n, 8) bytes at p in order in one number, the rest zero. At most two loads
// of a fixed size, which may overlap but never pass p + n: a word's bytes are read a number at
// a time instead of one at a time.
inline std::uint64_t LeadingBytes(const char* p, std::size_t n) {
  static_assert(std::endian::native == std::endian::little,
                "the overlapping loads place the bytes in order on a little-endian machine");
  std::uint64_t bytes = 0;
  if (n >= 8) {
    std::memcpy(&bytes, p, 8);
  } else if (n >= 4) {
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + n - 4, 4);
    bytes = head | static_cast<std::uint64_t>(tail) << (8 * (n - 4));
  } else if (n >= 2) {
    std::uint16_t head = 0;
    std::memcpy(&head, p, 2);
    bytes = head | static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1]))
                       << (8 * (n - 1));
  } else if (n == 1) {
    bytes = static_cast<unsigned char>(p[0]);
  }
  return bytes;
}

// Clearing bit 5 of every byte maps 'a'..'z' onto 'A'..'Z' as UpCase does, so every two
// spellings CompareText finds equal hash alike; the few other bytes it merges ('@' and '`',
// a blank and the zero after a word's end) only share a hash, which the comparison then
// tells apart.
constexpr std::uint64_t CaseBits = 0xDFDFDFDFDFDFDFDFu;
// An odd number with its bits spread evenly (2^64 divided by the golden ratio).
constexpr std::uint64_t HashMultiplier = 0x9E3779B97F4A7C15u;

// One step of the hash: the high half is folded onto the low half before the multiplication,
// so that every bit of the eight bytes reaches the low bits of the high half of the product,
// which the slot index is taken from.
inline std::uint64_t HashStep(std::uint64_t hash, std::uint64_t bytes) {
  const std::uint64_t mixed = hash ^ (bytes & CaseBits);
  return (mixed ^ (mixed >> 32)) * HashMultiplier;
}

inline std::uint32_t FinishHash(std::uint64_t hash) {
  return static_cast<std::uint32_t>(hash >> 32);
}

// The key eight bytes a step, starting from its length.
std::uint32_t KeyHash(std::string_view key) {
  const std::size_t n = key.size();
  std::uint64_t hash = n;
  std::size_t i = 0;
  for (; i + 8 < n; i += 8) hash = HashStep(hash, LeadingBytes(key.data() + i, 8));
  return FinishHash(HashStep(hash, LeadingBytes(key.data() + i, n - i)));
}

// KeyHash of word's key, given word's LeadingBytes: every identifier written is hashed, and
// most are their own key (no trailing blank) of at most eight bytes, whose hash is then one
// step over the bytes already read.
inline std::uint32_t SpellingHash(std::string_view word, std::uint64_t leadingBytes) {
  const std::size_t n = word.size();
  if (n <= 8 && (n == 0 || word.back() != ' ')) return FinishHash(HashStep(n, leadingBytes));
  return KeyHash(SpellingKey(word));
}

// The first seven bytes of a word and its length (255 for any longer) in one number, so that
// a slot tells whether its spelling is the word's very text without reading the spelling:
// for words of at most seven bytes, equal keys are equal words. Most identifiers are that
// short, and the spelling is then read only when it differs in case.
inline std::uint64_t ExactKey(std::size_t length, std::uint64_t leadingBytes) {
  return (leadingBytes & 0x00FFFFFFFFFFFFFFu) |
         static_cast<std::uint64_t>(std::min<std::size_t>(length, 255)) << 56;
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
                                                  const WordKeys& keys) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint32_t hash = keys.hash;
  const std::uint64_t exactKey = keys.exactKey;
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

inline SpellingTable::WordKeys SpellingTable::KeysOf(std::string_view word) {
  const std::uint64_t leadingBytes = LeadingBytes(word.data(), word.size());
  return WordKeys{SpellingHash(word, leadingBytes), ExactKey(word.size(), leadingBytes)};
}

std::optional<std::string_view> SpellingTable::Find(std::string_view word) const {
  if (slots_.empty()) return std::nullopt;
  const Probe probe = SlotOf(word, KeysOf(word));
  const Slot& slot = slots_[probe.slot];
  if (slot.place == 0) return std::nullopt;
  return probe.exact ? word : SpellingAt(slot.place);
}

std::string_view SpellingTable::Enter(std::string_view word) {
  // Most identifiers a run writes are short, written as first met and in the first slot
  // their hash gives: that case is told here, in few enough steps to be inlined where the
  // words are written, and every other goes on in EnterProbing.
  if (!slots_.empty() && word.size() <= LongestExactKey) {
    const WordKeys keys = KeysOf(word);
    const Slot& first = slots_[keys.hash & (slots_.size() - 1)];
    if (first.hash == keys.hash && first.exactKey == keys.exactKey && first.place != 0) {
      return word;
    }
  }
  return EnterProbing(word);
}

std::string_view SpellingTable::EnterProbing(std::string_view word) {
  if (slots_.empty()) slots_.resize(FirstSlotCount);
  const WordKeys keys = KeysOf(word);
  const Probe probe = SlotOf(word, keys);
  const Slot& slot = slots_[probe.slot];
  if (slot.place != 0) return probe.exact ? word : SpellingAt(slot.place);
  return Store(word, keys, probe.slot);
}

std::string_view SpellingTable::Store(std::string_view word, const WordKeys& keys,
                                      std::size_t slot) {
  const auto place = static_cast<std::uint32_t>(text_.size() + 1);
  const auto length = static_cast<std::uint32_t>(word.size());
  char lengthBytes[LengthSize];
  std::memcpy(lengthBytes, &length, LengthSize);
  text_.append(lengthBytes, LengthSize);
  text_.append(word);
  slots_[slot] = Slot{keys.hash, place, keys.exactKey};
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
