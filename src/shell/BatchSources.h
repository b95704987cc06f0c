// What a batch run makes of each source before reformatting it: loading it, and the sources
// it leaves as they are with the line it says about each. Check mode asks the same.
#pragma once

#include <string>

#include "document/TextDocument.h"

namespace tolmar {

// Loads sourceName as a batch does. False when it cannot be read, after AbortRun with
// File_Err: "Cannot open input file" (the log gets "Cannot open source file." first), or
// "Read <name> -- IOResult = <code>" when part of the file could not be read.
bool LoadBatchSource(TextDocument& document, const std::string& sourceName);

enum class LeftAlone {
  No,             // the batch reformats it
  TooLarge,       // the file is larger than a source may be
  WouldLoseText,  // loading cut something: the file holds more than the document
  Protected,      // the first line is the as-is marker
  NoBackupName,   // its backup would be the source itself, or another source's
};

// Why a batch leaves the source loaded into document unchanged, as far as its text tells
// (the backup name is the batch's own question).
LeftAlone ReasonToLeaveAlone(const TextDocument& document);

// The line the batch writes about it ("<name> is protected, no changes." ...); empty for No.
std::string LeftAloneText(LeftAlone reason, const std::string& sourceName);

}  // namespace tolmar
