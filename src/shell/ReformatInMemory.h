// One reformat run of a document whose result is kept in memory: nothing is written
// anywhere, so the language server and the check mode reformat without touching a folder.
#pragma once

#include <string>
#include <vector>

#include "core/Abort.h"
#include "document/TextDocument.h"

namespace tolmar {

struct ReformatResult {
  // The run ended without an abort.
  bool Done = false;
  // The reformatted text exactly as a batch run writes it (every line ended by CR LF).
  std::string Text;
  // Why the run stopped, when it aborted: the code, its text and the scan's 1-based line.
  AbortCode Code = AbortCode::No;
  std::string Reason;
  int Line = 0;
  // Every message the run showed, in order: the abort report ("<file>:Abort at line ...")
  // and its notes.
  std::vector<std::string> Messages;
};

// Reformats document with the preference file's style as a batch run does (no new word is
// ever asked about). The messages of the run are collected instead of shown; the message
// host and the interactive mode are as before when it returns.
ReformatResult ReformatInMemory(TextDocument& document);

}  // namespace tolmar
