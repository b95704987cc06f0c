// A source a batch worker has reformatted ahead, as the worker hands it over: what its load
// and its run wrote to the console and the log, the reformatted text, and what an abort
// report after the run names (the line the scan ended on, whether it met conditional
// compilation), and the source's backup and replacement when the worker wrote them ahead
// into temporary files. Only a run that ended without an abort is handed over this way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/OutputTranscript.h"
#include "platform/FileReplacement.h"

namespace tolmar {

struct PrefetchedSource {
  OutputTranscript Transcript;
  std::string Text;
  std::int16_t ReportLineIndex = -1;
  bool ConditionalCompilationSeen = false;
  // Set when the worker also wrote the source's files, durable and waiting to be renamed.
  bool FilesPrepared = false;
  bool BackupKept = false;     // an existing backup stays: no backup file was written
  PreparedReplacement Backup;  // unless kept
  PreparedReplacement Output;  // the reformatted text
};

std::string EncodePrefetched(const PrefetchedSource& source);
// Missing when bytes are not a whole encoding.
std::optional<PrefetchedSource> DecodePrefetched(std::string_view bytes);

}  // namespace tolmar
