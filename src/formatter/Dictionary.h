// The user's dictionary of identifier spellings (Tolmar.CAP beside the program): loading,
// lookup, the prompt for a new word's spelling, and writing it back.
#pragma once

#include <cstdint>
#include <string>

namespace tolmar {

constexpr int MaxDictionaryEntries = 16380;

// The text shown when the dictionary cannot take another word.
std::string DictionaryOverflowText();

// Reserves the dictionary's reference array; part of program start-up.
void InitDictionary();
// Frees every entry and the reference array: at the end of the program and after a batch.
void ReleaseDictionary();

// Reads Tolmar.CAP when nothing is loaded yet, in reformat runs only. A missing file
// gives an empty dictionary without a message. Memory shortage aborts the run with
// Memory ("dictionary"); so does a file of more than MaxDictionaryEntries lines, after
// the overflow message, leaving nothing loaded so that the next run reads the file again.
void LoadDictionary();

// Writes every entry as one line, in order, when the dictionary changed and the run is
// not aborted. A file that cannot be written gives "Cannot open dictionary file to
// write." and leaves the dictionary marked as changed.
void SaveDictionary();

// Frees every entry; nothing is loaded afterwards and nothing counts as changed.
void ClearDictionary();

// Binary search (CompareText); when found, word takes the stored spelling.
bool FindInDictionary(std::string& word);

// Asks the user for the spelling of a word that is not in the dictionary and adds it.
// The user may only change letter case; an empty answer keeps the source spelling.
// Stopping aborts the run with Silent ("revert dictionary"), after offering to save;
// a full dictionary or memory shortage aborts with Memory.
void AskCapitalization(std::string& word);

// True when the free heap minus size exceeds 2000 bytes; otherwise shows
// "Not enough memory for <what>" and returns false.
bool HasMemory(std::int64_t size, const std::string& what);

// The loaded entries, 0-based here.
int DictionaryCount();
const std::string& DictionaryEntry(int index);
bool DictionaryModified();

}  // namespace tolmar
