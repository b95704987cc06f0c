// Letter case of the words a reformat run writes: reserved words by one style for the
// run, identifiers one by one (optionally through the user's dictionary), and the words
// that may be forced to upper case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/Dictionary.h"
#include "platform/CapitalizeDialog.h"

namespace tolmar {

// The label of a case rule (CaseRule of the style): "Upper", "Lower", "Cap", "As is",
// "Echo first"; "" for any other value.
const char* CaseStyleLabel(int style);

// Recases word by Upper, Lower or Cap; As is, Echo first and unknown values leave it.
void ApplyCase(std::string& word, int style);

// Prepares a run (every parser run): an empty EchoList, the reserved-word case applied
// to the vocabulary (16..68, and the directives when they are reserved), the dictionary
// loaded when in use, and 'goto' upper-cased when asked. The recased vocabulary stays
// as it is after the run.
void BeginCapitalization();

// Ends a run: the EchoList goes, and the dictionary is saved when it is in use with
// prompting.
void EndCapitalization();

// Recases an identifier in place (reformat runs only): the dictionary spelling, or the
// user's answer, or IdentifierCase; then the upper case of exit, break, continue and
// halt when UpCaseGotoExit is set.
void CapitalizeIdentifier(std::string& word);

// The spelling CapitalizeIdentifier gives word (in other runs than reformat runs, word
// itself): a view of the run's stored first spelling or of a copy recased, valid until the
// next call or the end of the run.
std::string_view CapitalizedIdentifier(std::string_view word);

// The first spellings of this run, sorted by CompareText, no two equal.
std::vector<std::string> EchoList();

}  // namespace tolmar
