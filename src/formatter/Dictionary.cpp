// The user's dictionary of identifier spellings: a sorted array of at most 16380 words
// read from Tolmar.CAP, extended by the prompt and written back.
#include "formatter/Dictionary.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "core/StringHelpers.h"
#include "formatter/ParserState.h"
#include "formatter/SpellingTable.h"
#include "platform/CapitalizeDialog.h"
#include "platform/FileResult.h"
#include "platform/MemoryFigures.h"
#include "platform/TextFile.h"

namespace tolmar {

namespace {

// The room the 16-bit heap needed for the reference array (16380 references of 4 bytes).
constexpr std::int64_t ReferenceArrayBytes = 65520;
// Free heap that must remain after an allocation.
constexpr std::int64_t HeapReserve = 2000;

constexpr std::uint16_t ErrorOK = KindError | ButtonOK;
constexpr std::uint16_t ConfirmYesNo = KindConfirmation | ButtonYes | ButtonNo;

struct DictionaryState {
  std::vector<std::string> entries;  // ascending by CompareText
  bool modified = false;
  // The entries by their letters, so that a word is found without a binary search. Kept
  // while the entries are in strictly ascending order, where the two find the same entry;
  // a file that is out of order is searched as it stands.
  SpellingTable index;
  bool indexed = true;
};

DictionaryState state;

void ShowOverflow() {
  ShowMessageBox(DictionaryOverflowText(), ErrorOK, AnswerOK);
}

std::string OverflowAbortText() {
  return NumberToText(MaxDictionaryEntries) + " max words in dictionary";
}

// Whether every entry is less than the next by CompareText.
bool StrictlyAscending(const std::vector<std::string>& entries) {
  for (std::size_t i = 1; i < entries.size(); ++i) {
    if (CompareText(entries[i - 1], entries[i]) != CompareResult::less) return false;
  }
  return true;
}

// Indexes the entries as loaded, when they are in strictly ascending order.
void IndexEntries() {
  state.index.Clear();
  state.indexed = StrictlyAscending(state.entries);
  if (!state.indexed) return;
  for (const std::string& entry : state.entries) state.index.Enter(entry);
}

// The entry equal to word by CompareText, by a binary search.
std::optional<std::string_view> SearchEntries(const std::string& word) {
  int lo = 0;
  int hi = static_cast<int>(state.entries.size()) + 1;
  while (hi != lo + 1) {
    const int mid = (lo + hi) / 2;
    const std::string& entry = state.entries[mid - 1];
    switch (CompareText(word, entry)) {
      case CompareResult::less:
        hi = mid;
        break;
      case CompareResult::greater:
        lo = mid;
        break;
      case CompareResult::equal:
        return entry;
    }
  }
  return std::nullopt;
}

// Stores word as the new last entry and moves it down to its sorted place.
void InsertSorted(const std::string& word) {
  if (state.indexed) {
    // An entry equal to it would leave the order no longer strict.
    if (state.index.Find(word)) {
      state.indexed = false;
    } else {
      state.index.Enter(word);
    }
  }
  state.entries.push_back(word);
  for (std::size_t i = state.entries.size() - 1; i > 0; --i) {
    if (CompareText(state.entries[i], state.entries[i - 1]) != CompareResult::less) break;
    std::swap(state.entries[i], state.entries[i - 1]);
  }
  state.modified = true;
}

// Adds a word the user has confirmed, unless memory or the array's room runs out.
void AddNewWord(const std::string& word) {
  if (!HasMemory(static_cast<std::int64_t>(word.size()) + 1, "new entry.")) {
    AbortRun(AbortCode::Memory, "new dictionary entry");
    return;
  }
  if (static_cast<int>(state.entries.size()) >= MaxDictionaryEntries) {
    ShowOverflow();
    AbortRun(AbortCode::Memory, OverflowAbortText());
    return;
  }
  InsertSorted(word);
}

// After Cancel: true when the user stops the run (the dictionary is saved or dropped
// first, as asked).
bool UserStops() {
  if (ShowMessageBox("Stop processing?", ConfirmYesNo, AnswerYes) != AnswerYes) return false;
  if (state.modified) {
    if (ShowMessageBox("Save changes to dictionary?", ConfirmYesNo, AnswerYes) == AnswerYes) {
      SaveDictionary();
    } else {
      ClearDictionary();
    }
  }
  AbortRun(AbortCode::Silent, "revert dictionary");
  return true;
}

// Whether size bytes fit into available free memory with the reserve kept; otherwise the
// "Not enough memory for <what>" box and false.
bool FitsInMemory(std::int64_t available, std::int64_t size, const std::string& what) {
  if (available - size > HeapReserve) return true;
  ShowMessageBox("Not enough memory for " + what, ErrorOK, AnswerOK);
  return false;
}

// Reads every line of an open dictionary file into available free memory, which shrinks by
// each entry stored; false when the run was aborted.
bool ReadEntries(TextFile& file, std::int64_t available) {
  std::string line;
  // A read failure loads nothing: a dictionary loaded in part would lose the words past
  // the failure at the next save.
  const std::string readOperation = "Read " + DictionaryFileName();
  do {
    file.ReadLine(line);
    if (CheckIOResult(readOperation)) return false;
    if (static_cast<int>(state.entries.size()) >= MaxDictionaryEntries) {
      ShowOverflow();
      AbortRun(AbortCode::Memory, OverflowAbortText());
      return false;
    }
    const auto entrySize = static_cast<std::int64_t>(line.size()) + 1;
    if (!FitsInMemory(available, entrySize, "dictionary entry.")) {
      AbortRun(AbortCode::Memory, "dictionary");
      return true;
    }
    available -= entrySize;
    state.entries.push_back(line);
  } while (!file.Eof());
  return !CheckIOResult(readOperation);  // the end test reads ahead and may fail too
}

}  // namespace

std::string DictionaryOverflowText() {
  return "Dictionary overflow.  Maximum size is " + NumberToText(MaxDictionaryEntries) +
         " entries.  Delete some unused words and try again.";
}

void InitDictionary() {
  state.entries.reserve(MaxDictionaryEntries);
}

void ReleaseDictionary() {
  ClearDictionary();
  state.entries.shrink_to_fit();
}

void LoadDictionary() {
  if (RunMode() != ParseMode::Reformat || !state.entries.empty()) return;
  state.modified = false;
  // The free memory is read once for the whole load: reading the kernel's figure for every
  // entry would cost more than the load itself.
  const std::int64_t available = MemoryAvailable();
  if (!FitsInMemory(available, ReferenceArrayBytes, "dictionary.")) {
    AbortRun(AbortCode::Memory, "dictionary");
    return;
  }
  TextFile file;
  file.Reset(DictionaryFileName());
  if (IOResult() != DosOK || !file.IsOpen()) return;
  // A file longer than the array can hold is not loaded in part: the next run reads it
  // again and reports it again, and a later save cannot drop the words past the limit.
  if (!ReadEntries(file, available)) ClearDictionary();
  IndexEntries();
  file.Close();
  IOResult();
}

void SaveDictionary() {
  if (IsAborted() != AbortCode::No || !state.modified) return;
  IOResult();
  TextFile file;
  file.RewriteWhole(DictionaryFileName());
  if (IOResult() != DosOK || !file.IsOpen()) {
    ShowMessageBox("Cannot open dictionary file to write.", ErrorOK, AnswerOK);
    return;
  }
  for (const std::string& entry : state.entries) file.WriteLine(entry);
  file.Close();
  // The file is only replaced whole; after a failed write the old file stays and the
  // words stay marked as unsaved.
  if (IOResult() != DosOK) {
    ShowMessageBox("Cannot open dictionary file to write.", ErrorOK, AnswerOK);
    return;
  }
  state.modified = false;
}

void ClearDictionary() {
  state.entries.clear();
  state.index.Clear();
  state.indexed = true;
  state.modified = false;
}

bool FindInDictionary(std::string& word) {
  const std::optional<std::string_view> entry =
      state.indexed ? state.index.Find(word) : SearchEntries(word);
  if (!entry) return false;
  if (*entry != word) word = *entry;
  return true;
}

void AskCapitalization(std::string& word) {
  for (;;) {
    const CapitalizeAnswer answer = CapitalizeDialog(word);
    if (!SameText(answer.Spelling, word)) {
      ShowMessageBox("Cannot change spelling, only capitalization. ", ErrorOK, AnswerOK);
    }
    if (answer.Answer == AnswerCancel) {
      if (UserStops()) return;
      continue;
    }
    if (answer.Spelling.empty()) break;
    if (SameText(answer.Spelling, word)) {
      word = answer.Spelling;
      break;
    }
  }
  AddNewWord(word);
}

bool HasMemory(std::int64_t size, const std::string& what) {
  return FitsInMemory(MemoryAvailable(), size, what);
}

int DictionaryCount() {
  return static_cast<int>(state.entries.size());
}

const std::string& DictionaryEntry(int index) {
  static const std::string none;
  if (index < 0 || index >= DictionaryCount()) return none;
  return state.entries[index];
}

bool DictionaryModified() {
  return state.modified;
}

}  // namespace tolmar
